/*
 * Keeps a window's declared role as an int in a dynamic property on the widget and reads it back,
 * giving NoRole where the property was never set.
 */
#include "widgets/WindowRole.h"

#include <QVariant>
#include <QWidget>

namespace widgets {
namespace {

constexpr const char* kProperty = "quorvelWindowRole";

}  // namespace

// Stored as a plain int, which DeclaredWindowRole casts back to the role.
void DeclareWindowRole(QWidget& window, QAccessible::Role role) { window.setProperty(kProperty, int(role)); }

QAccessible::Role DeclaredWindowRole(const QWidget& widget) {
  const QVariant role = widget.property(kProperty);
  return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::NoRole;
}

}  // namespace widgets
