#include "accessibility/BlockedWindow.h"

#include <QAccessibleInterface>
#include <QWidget>
#include <QWindow>

#include "accessibility/QtInternals.h"

namespace accessibility {

bool InBlockedWindow(QAccessibleInterface& interface) {
  // The first shown window on the way up: a closed menu's items hang under
  // the button that drops the menu.
  for (QAccessibleInterface* at = &interface; at != nullptr; at = at->parent()) {
    const auto* widget = qobject_cast<const QWidget*>(at->object());
    if (widget == nullptr || !widget->window()->isVisible()) continue;
    QWindow* window = widget->window()->windowHandle();
    return window != nullptr && qtinternals::WindowBlocked(window);
  }
  return false;
}

}  // namespace accessibility
