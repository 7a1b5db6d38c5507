#include "widgets/SpeedButton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>

#include "widgets/FocusFrame.h"

namespace widgets {

TSpeedButton::TSpeedButton(const QString& name, const QString& caption, QWidget* parent) : QToolButton(parent) {
  setObjectName(name);
  setText(caption);
  setCheckable(true);
  setAutoRaise(true);
  setFocusPolicy(Qt::TabFocus);
  // The style marks the focus only once a key has moved it.
  FocusFrame::Attach(*this);
}

void TSpeedButton::focusInEvent(QFocusEvent* event) {
  // Qt 6.4's button would take the other buttons of its group out of the Tab
  // order, as for radio buttons, so that Tab and Shift+Tab passed over the
  // page not shown: each page button stays a stop of its own.
  QWidget::focusInEvent(event);
}

void TSpeedButton::keyPressEvent(QKeyEvent* event) {
  QButtonGroup* buttons = group();
  const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right || event->key() == Qt::Key_Up ||
                     event->key() == Qt::Key_Down;
  if (!arrow || buttons == nullptr || !buttons->exclusive()) {
    QToolButton::keyPressEvent(event);
    return;
  }
  // Qt presses the next button before moving the focus to it. Not exclusive,
  // the group lets Qt only move the focus; the press follows, as Qt's would.
  const bool pressed = isChecked();
  buttons->setExclusive(false);
  QToolButton::keyPressEvent(event);
  buttons->setExclusive(true);
  auto* next = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
  if (pressed && next != nullptr && next != this && next->group() == buttons && next->isCheckable()) next->click();
}

}  // namespace widgets
