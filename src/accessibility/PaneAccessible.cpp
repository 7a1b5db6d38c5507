/*
 * Gives a container the children that ReadableChildren picks, in place of all its child widgets.
 */
#include "accessibility/PaneAccessible.h"

#include <QWidget>

#include "accessibility/Decoration.h"

namespace accessibility {

PaneAccessible::PaneAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

// The list is worked out again on every call, so indexes from child() and indexOfChild() agree
// only while that set of children stays the same.
int PaneAccessible::childCount() const { return static_cast<int>(ReadableChildren(*widget()).size()); }

QAccessibleInterface* PaneAccessible::child(int index) const {
  const QList<QWidget*> children = ReadableChildren(*widget());
  if (index < 0 || index >= children.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(children.at(index));
}

int PaneAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // Interfaces with no widget behind them are never children here.
  if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) return -1;
  return static_cast<int>(ReadableChildren(*widget()).indexOf(static_cast<QWidget*>(child->object())));
}

}  // namespace accessibility
