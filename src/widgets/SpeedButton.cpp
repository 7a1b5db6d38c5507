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
  TFocusFrame::Attach(*this);
}

}  // namespace widgets
