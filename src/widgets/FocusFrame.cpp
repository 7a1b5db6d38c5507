#include "widgets/FocusFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace widgets {

void FocusFrame::Attach(QWidget& control) { new FocusFrame(control); }

FocusFrame::FocusFrame(QWidget& control) : QWidget(control.parentWidget()), control_(&control) {
  setObjectName(control.objectName() + QStringLiteral("FocusFrame"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  control.installEventFilter(this);
  // The focus may land in a part of the control (the edit of a lookup box).
  connect(qApp, &QApplication::focusChanged, this, &FocusFrame::Follow);
  connect(&control, &QObject::destroyed, this, &QObject::deleteLater);
}

void FocusFrame::Follow() {
  if (!control_) return;
  const QWidget* focused = QApplication::focusWidget();
  // Or in the widget that takes it for the control (a scroll area for its view).
  const bool focusIn = focused != nullptr &&
                       (focused == control_ || control_->isAncestorOf(focused) || control_->focusProxy() == focused);
  if (!focusIn || !control_->isVisible()) {
    hide();
    return;
  }
  setGeometry(control_->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
  // Only the ring is the frame's: a repaint inside the control (a food move in
  // the list) then leaves the frame and what lies under it alone.
  setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth))));
  raise();
  show();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      Follow();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor ink = palette().color(QPalette::WindowText);
  const QRect all = rect();
  painter.fillRect(all.left(), all.top(), all.width(), kWidth, ink);
  painter.fillRect(all.left(), all.bottom() + 1 - kWidth, all.width(), kWidth, ink);
  painter.fillRect(all.left(), all.top(), kWidth, all.height(), ink);
  painter.fillRect(all.right() + 1 - kWidth, all.top(), kWidth, all.height(), ink);
}

}  // namespace widgets
