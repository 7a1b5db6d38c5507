// How Qt's AT-SPI adaptor names the program's accessible objects on the
// accessibility bus, for the mends that stand beside it.
#pragma once

#include <QLatin1StringView>
#include <QString>

class QAccessibleInterface;

namespace accessibility {

// Every accessible object's path starts with it; the application's is ".../root".
inline constexpr QLatin1StringView kAccessiblePath("/org/a11y/atspi/accessible");
inline constexpr QLatin1StringView kTextInterface("org.a11y.atspi.Text");
inline constexpr QLatin1StringView kObjectEventInterface("org.a11y.atspi.Event.Object");

// The path of the interface, as the adaptor gives it.
QString PathOf(QAccessibleInterface& interface);

// The interface of a path, or null where none is, as the adaptor finds it.
QAccessibleInterface* InterfaceAt(const QString& path);

}  // namespace accessibility
