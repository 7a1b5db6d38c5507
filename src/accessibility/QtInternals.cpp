/*
 * Wraps three reads of Qt's private state behind plain functions.
 */
#include "accessibility/QtInternals.h"

#include <QtWidgets/private/qlineedit_p.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace accessibility::qtinternals {

std::optional<int> LineEditCharacterX(const QLineEdit& edit, int offset) {
  const QWidgetLineControl& control = *static_cast<const QLineEditPrivate*>(QObjectPrivate::get(&edit))->control;
  // The valid range runs from 0 up to but not including end(), so an offset equal to the text's
  // length gives nothing. cursorToX's fractional x is truncated.
  if (offset < 0 || offset >= control.end()) return std::nullopt;
  return static_cast<int>(control.cursorToX(offset));
}

void NotifyPlatformBridge(QAccessibleEvent* event) {
  QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
  QPlatformAccessibility* bridge = integration != nullptr ? integration->accessibility() : nullptr;
  // Without a platform integration, or without a bridge, the event is dropped.
  if (bridge != nullptr) bridge->notifyAccessibilityUpdate(event);
}

bool WindowBlocked(QWindow* window) { return QGuiApplicationPrivate::instance()->isWindowBlocked(window); }

}  // namespace accessibility::qtinternals
