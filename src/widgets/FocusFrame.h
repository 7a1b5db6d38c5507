// FocusFrame: the keyboard focus made visible on a control whose own look
// does not show it, or shows it only once a key has moved the focus (as
// Qt's styles do): a frame just outside the control, in the text colour of
// the surface it stands on, while the focus is in the control.
#pragma once

#include <QPointer>
#include <QWidget>

namespace widgets {

class FocusFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 2;

  // Frames the control from now on. The frame is drawn over the control's
  // siblings and lets the pointer through.
  static void Attach(QWidget& control);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit FocusFrame(QWidget& control);
  void Follow();

  QPointer<QWidget> control_;
};

}  // namespace widgets
