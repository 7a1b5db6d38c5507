// TPanel: a plain filled area that holds other controls, without bevel or
// text. OnResize runs after the panel changed size and its layout, if any,
// has placed its children.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

namespace widgets {

class TPanel : public QWidget {
 public:
  // The name becomes the object name. Without a colour the panel shows the
  // button face of its scheme (clBtnFace), and follows the scheme when it
  // changes; the controls on it see that face as their window colour, as the
  // styles draw their frames from it.
  TPanel(const QString& name, QWidget* parent = nullptr);
  TPanel(const QString& name, const QColor& color, QWidget* parent = nullptr);

  QColor Color() const;
  std::function<void(QObject* sender)> OnResize;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowButtonFace();

  bool followsButtonFace_ = false;
};

}  // namespace widgets
