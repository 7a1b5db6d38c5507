/*
 * Builds the reader's view of menus: MenuAccessible for a QMenu window, and MenuItemAccessible for
 * each of its actions, separators included. A menu's children are its actions' item interfaces,
 * and an item's parent is its menu. An item with a submenu has that submenu as its one child, and
 * the submenu's parent() finds the item again through the action that drops it. Every item
 * interface comes through Of(), so each action has one registered interface. Item state and
 * actions are read live from the QMenu and the QAction.
 */
#include "accessibility/MenuAccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>
#include <QWindow>

#include "core/HandlerGuard.h"
#include "widgets/ShownText.h"

namespace accessibility {

MenuAccessible::MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

QMenu* MenuAccessible::Menu() const { return static_cast<QMenu*>(widget()); }

QAccessibleInterface* MenuAccessible::parent() const {
  // menuAction() is the action that drops this menu. Its holders are searched in order, and the
  // first one that is either another menu or a tool button dropping this menu becomes the parent.
  QAction* dropping = Menu()->menuAction();
  for (QObject* holder : dropping->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(holder); menu != nullptr && menu != Menu()) {
      return MenuItemAccessible::Of(menu, dropping);
    }
    if (auto* button = qobject_cast<QToolButton*>(holder); button != nullptr && button->menu() == Menu()) {
      return QAccessible::queryAccessibleInterface(button);
    }
  }
  // Held by neither, the menu keeps Qt's parent.
  return QAccessibleWidget::parent();
}

// Separators count as children, so child indexes match the menu's actions list; only childAt skips
// them.
int MenuAccessible::childCount() const { return static_cast<int>(Menu()->actions().size()); }

QAccessibleInterface* MenuAccessible::child(int index) const {
  const QList<QAction*> actions = Menu()->actions();
  if (index < 0 || index >= actions.size()) return nullptr;
  return MenuItemAccessible::Of(Menu(), actions[index]);
}

int MenuAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  // A child that is not an action's item gives a null action, which indexOf reports as -1.
  return static_cast<int>(Menu()->actions().indexOf(qobject_cast<QAction*>(child->object())));
}

QAccessibleInterface* MenuAccessible::childAt(int x, int y) const {
  // x and y are screen coordinates, while actionAt needs the menu's own.
  QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
  if (action == nullptr || action->isSeparator()) return nullptr;
  return MenuItemAccessible::Of(Menu(), action);
}

QString MenuAccessible::text(QAccessible::Text type) const {
  const QString text = QAccessibleWidget::text(type);
  if (type != QAccessible::Name || !text.isEmpty()) return text;
  // An empty Name falls back to the menu's title, passed through ShownText.
  return widgets::ShownText(Menu()->title());
}

MenuItemAccessible::MenuItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

QAccessibleInterface* MenuItemAccessible::Of(QMenu* menu, QAction* action) {
  // One interface for each item, however it is reached: it is what the menu's
  // focus events name by their child index.
  if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(action)) return known;
  auto* made = new MenuItemAccessible(menu, action);
  QAccessible::registerAccessibleInterface(made);
  return made;
}

// Both are QPointers, so the item turns invalid once its menu or its action is destroyed.
bool MenuItemAccessible::isValid() const { return menu_ != nullptr && action_ != nullptr; }

QObject* MenuItemAccessible::object() const { return action_; }

QWindow* MenuItemAccessible::window() const { return menu_ != nullptr ? menu_->windowHandle() : nullptr; }

QAccessibleInterface* MenuItemAccessible::parent() const { return QAccessible::queryAccessibleInterface(menu_); }

int MenuItemAccessible::childCount() const { return action_ != nullptr && action_->menu() != nullptr ? 1 : 0; }

QAccessibleInterface* MenuItemAccessible::child(int index) const {
  if (index != 0 || childCount() == 0) return nullptr;
  return QAccessible::queryAccessibleInterface(action_->menu());
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
  return child != nullptr && childCount() == 1 && child->object() == action_->menu() ? 0 : -1;
}

QAccessibleInterface* MenuItemAccessible::childAt(int x, int y) const {
  QAccessibleInterface* submenu = child(0);
  // Only a point inside the submenu's rect hits; the item's own area yields no child.
  return submenu != nullptr && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QString MenuItemAccessible::text(QAccessible::Text type) const {
  if (action_ == nullptr) return {};
  switch (type) {
    case QAccessible::Name:
      return widgets::ShownText(action_->text());
    case QAccessible::Accelerator:
      // A set shortcut wins. Otherwise the mnemonic in the text is used, so a text of "&Open"
      // gives Alt+O in native text.
      if (!action_->shortcut().isEmpty()) return action_->shortcut().toString(QKeySequence::NativeText);
      return QKeySequence::mnemonic(action_->text()).toString(QKeySequence::NativeText);
    default:
      return {};
  }
}

void MenuItemAccessible::setText(QAccessible::Text, const QString&) {}

QRect MenuItemAccessible::rect() const {
  if (!isValid()) return {};
  // actionGeometry is relative to the menu; translating it by the menu's global origin gives
  // screen coordinates.
  return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessible::role() const {
  return action_ != nullptr && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  state.invisible = !menu_->isVisible() || !action_->isVisible();
  const bool usable = action_->isEnabled() && !action_->isSeparator();
  // Separators are always disabled and never focusable, whatever their action's enabled flag says.
  state.disabled = !usable;
  // The menu's highlight is where the keyboard is while the menu is open.
  state.focusable = usable;
  state.focused = menu_->activeAction() == action_;
  state.checkable = action_->isCheckable();
  state.checked = action_->isChecked();
  state.hasPopup = action_->menu() != nullptr;
  return state;
}

void* MenuItemAccessible::interface_cast(QAccessible::InterfaceType type) {
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList MenuItemAccessible::actionNames() const {
  if (!isValid() || !action_->isEnabled() || action_->isSeparator()) return {};
  // An item that opens a submenu offers only showMenu; any other item offers only press.
  return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
}

void MenuItemAccessible::doAction(const QString& actionName) {
  // This also turns away invalid, disabled and separator items, which offer no action, before
  // action_ is used.
  if (!actionNames().contains(actionName)) return;
  if (actionName == showMenuAction()) {
    // showMenu toggles: an open submenu is hidden, and a closed one's item is made its menu's
    // active action.
    if (action_->menu()->isVisible()) {
      action_->menu()->hide();
    } else {
      menu_->setActiveAction(action_);
    }
    return;
  }
  // Later, so that the reader's call returns before a window the item opens holds the program.
  QMetaObject::invokeMethod(action_, core::Guarded([action = action_] {
                              if (action != nullptr) action->trigger();
                            }),
                            Qt::QueuedConnection);
}

QStringList MenuItemAccessible::keyBindingsForAction(const QString&) const { return {}; }

}  // namespace accessibility
