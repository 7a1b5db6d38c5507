// The role a reader gives one of the program's windows (a main window, a
// dialog), declared by the window itself, so that what a screen reader reads
// of it needs the controls and not the windows.
#pragma once

#include <QAccessible>

class QWidget;

namespace widgets {

// Call first thing in the window's constructor, before a reader can ask for it.
void DeclareWindowRole(QWidget& window, QAccessible::Role role);

// The role declared; QAccessible::NoRole for a widget that declared none.
QAccessible::Role DeclaredWindowRole(const QWidget& widget);

}  // namespace widgets
