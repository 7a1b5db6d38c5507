// TSpeedButton: a flat checkable button, raised only under the mouse, of a
// row of page buttons. The keyboard reaches every enabled one by Tab, pressed
// or not; within its exclusive group the arrow keys move to the next button
// and press it, the focus moving first: a reader told that the button it is
// on was let go speaks that button before the new one.
#pragma once

#include <QToolButton>

namespace widgets {

class TSpeedButton : public QToolButton {
  Q_OBJECT

 public:
  // The name becomes the object name.
  TSpeedButton(const QString& name, const QString& caption, QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace widgets
