/*
 * A checkable, flat tool button that takes focus only through Tab, not from clicks.
 */
#include "forms/SpeedButton.h"

namespace forms {

TSpeedButton::TSpeedButton(const QString& name, const QString& caption, QWidget* parent) : QToolButton(parent) {
  setObjectName(name);
  setText(caption);
  setCheckable(true);
  setAutoRaise(true);
  setFocusPolicy(Qt::TabFocus);
}

}  // namespace forms
