#include "accessibility/MenuButtonAccessible.h"

#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include "core/HandlerGuard.h"
#include "widgets/ShownText.h"

namespace accessibility {

MenuButtonAccessible::MenuButtonAccessible(QToolButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

QToolButton* MenuButtonAccessible::Button() const { return static_cast<QToolButton*>(widget()); }

int MenuButtonAccessible::childCount() const { return Button()->menu() != nullptr ? 1 : 0; }

QAccessibleInterface* MenuButtonAccessible::child(int index) const {
  if (index != 0 || Button()->menu() == nullptr) return nullptr;
  return QAccessible::queryAccessibleInterface(Button()->menu());
}

int MenuButtonAccessible::indexOfChild(const QAccessibleInterface* child) const {
  return child != nullptr && Button()->menu() != nullptr && child->object() == Button()->menu() ? 0 : -1;
}

QString MenuButtonAccessible::text(QAccessible::Text type) const {
  const QString text = QAccessibleWidget::text(type);
  if (!text.isEmpty()) return text;
  switch (type) {
    case QAccessible::Name:
      return widgets::ShownText(Button()->text());
    case QAccessible::Accelerator:
      return QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
    default:
      return text;
  }
}

QAccessible::State MenuButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.pressed = Button()->isDown();
  // Not expandable: no event tells a reader when the menu opens or closes, so
  // a reader would go on saying "collapsed" over the open menu's items.
  state.hasPopup = Button()->menu() != nullptr;
  return state;
}

QStringList MenuButtonAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  if (Button()->isEnabled() && Button()->menu() != nullptr) names.prepend(showMenuAction());
  return names;
}

void MenuButtonAccessible::doAction(const QString& actionName) {
  if (actionName != showMenuAction()) {
    QAccessibleWidget::doAction(actionName);
    return;
  }
  if (!actionNames().contains(actionName)) return;
  // Later: the open menu holds the program until it closes, and the reader's call must return first.
  QMetaObject::invokeMethod(Button(), core::Guarded([button = QPointer<QToolButton>(Button())] {
                              if (button != nullptr) button->showMenu();
                            }),
                            Qt::QueuedConnection);
}

}  // namespace accessibility
