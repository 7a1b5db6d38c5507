// A window or a pane that holds other controls: the controls a reader visits
// are its children, its decorations are left out.
#pragma once

#include <QAccessibleWidget>

namespace accessibility {

class PaneAccessible : public QAccessibleWidget {
 public:
  PaneAccessible(QWidget* widget, QAccessible::Role role);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
};

}  // namespace accessibility
