#include "widgets/SpeedButton.h"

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

}  // namespace widgets
