// TStatusBar: a bar of text panels along the bottom of a window with a size
// grip at its right end. Each panel but the last has a fixed width, or its
// text's where that is wider; the last reaches to the grip. Texts are drawn in
// the system font, not the window's; the bar is as tall as that font needs.
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QSizeGrip;

namespace widgets {

class TStatusBar : public QWidget {
 public:
  static constexpr int kHeight = 19;

  // The name becomes the object name; panelWidths are the widths of all but
  // the last panel, from the left.
  TStatusBar(const QString& name, std::vector<int> panelWidths, QWidget* parent = nullptr);

  int PanelCount() const { return static_cast<int>(texts_.size()); }
  const QString& PanelText(int panel) const { return texts_.at(static_cast<std::size_t>(panel)); }
  void SetPanelText(int panel, const QString& text);
  // The panel's sunken frame, in the bar's coordinates; zero wide when it does not fit.
  QRect PanelRect(int panel) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Its width, at least enough for its text.
  int PanelWidth(int panel) const;
  // Tall enough for a line of the font.
  void FitFont();

  std::vector<int> widths_;
  std::vector<QString> texts_;
  QSizeGrip* grip_;
};

}  // namespace widgets
