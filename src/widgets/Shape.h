// TShape: a plain rectangle with a fill and a border. The border lies inside
// the rectangle, so a shape never paints beyond its bounds.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace widgets {

class TShape : public QWidget {
 public:
  // The name becomes the object name. Defaults: white fill, 1-pixel black border.
  explicit TShape(const QString& name, QWidget* parent = nullptr);

  // Invalid: the button face of the shape's scheme, following it when it changes.
  QColor BrushColor() const { return brushColor_; }
  void SetBrushColor(const QColor& color);
  QColor PenColor() const { return penColor_; }
  void SetPenColor(const QColor& color);
  // 0 draws no border.
  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor brushColor_{255, 255, 255};
  QColor penColor_{0, 0, 0};
  int penWidth_ = 1;
};

}  // namespace widgets
