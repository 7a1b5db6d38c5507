/*
 * Turns an accessible interface into its path on the accessibility bus and back. The application
 * is ".../root", and every other interface is ".../" followed by its QAccessible unique id in
 * decimal.
 */
#include "accessibility/AtSpiPaths.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>

namespace accessibility {
namespace {

constexpr QLatin1StringView kRoot("root");

}  // namespace

QString PathOf(QAccessibleInterface& interface) {
  if (interface.role() == QAccessible::Application) return kAccessiblePath + u'/' + kRoot;
  return kAccessiblePath + u'/' + QString::number(QAccessible::uniqueId(&interface));
}

// Example: "/org/a11y/atspi/accessible/42" gives interface 42 while it is valid. A tail that is
// not a number, or an id whose interface is gone or invalid, gives null.
QAccessibleInterface* InterfaceAt(const QString& path) {
  if (!path.startsWith(kAccessiblePath + u'/')) return nullptr;
  const QStringView name = QStringView(path).sliced(kAccessiblePath.size() + 1);
  if (name == kRoot) return QAccessible::queryAccessibleInterface(qApp);
  bool number = false;
  const QAccessible::Id id = name.toUInt(&number);
  if (!number) return nullptr;
  QAccessibleInterface* interface = QAccessible::accessibleInterface(id);
  return interface != nullptr && interface->isValid() ? interface : nullptr;
}

}  // namespace accessibility
