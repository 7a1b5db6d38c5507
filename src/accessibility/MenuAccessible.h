// A drop-down menu and its items for a reader. The menu is a window of its
// own, so Qt places it under the application, where a reader that follows the
// focus into it finds no parent holding it and no way back to the window it
// belongs to. Here a menu's parent is what drops it: the item of the menu it
// is a submenu of, or the tool bar button it hangs from; the parent lists it
// as its child, so the path from the window down to the focused item is whole.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class QAction;
class QMenu;

namespace accessibility {

class MenuAccessible : public QAccessibleWidget {
 public:
  explicit MenuAccessible(QMenu* menu);

  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text type) const override;

 private:
  QMenu* Menu() const;
};

// An item of a menu: a menu item (a separator for a separator) with the
// menu's highlight as its focus; the submenu it opens is its one child.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // The item's interface, made and registered the first time it is asked for.
  static QAccessibleInterface* Of(QMenu* menu, QAction* action);

  bool isValid() const override;
  QObject* object() const override;
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text type, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  MenuItemAccessible(QMenu* menu, QAction* action);

  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

}  // namespace accessibility
