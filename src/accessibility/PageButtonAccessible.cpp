/*
 * Presents a checkable button as a page tab whose checked and selected states both mirror
 * isChecked(), so the button of the page shown reads as selected.
 */
#include "accessibility/PageButtonAccessible.h"

#include <QAbstractButton>

#include "widgets/ShownText.h"

namespace accessibility {

PageButtonAccessible::PageButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::PageTab) {}

QAbstractButton* PageButtonAccessible::Button() const { return static_cast<QAbstractButton*>(widget()); }

QString PageButtonAccessible::text(QAccessible::Text type) const {
  // An accessible name set on the button wins; otherwise the name is its caption, passed through
  // ShownText.
  if (type != QAccessible::Name || !Button()->accessibleName().isEmpty()) return QAccessibleWidget::text(type);
  return widgets::ShownText(Button()->text());
}

QAccessible::State PageButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.checkable = true;
  state.checked = Button()->isChecked();
  state.selectable = true;
  state.selected = Button()->isChecked();
  state.pressed = Button()->isDown();
  return state;
}

QStringList PageButtonAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  // A disabled button offers no press action, and doAction checks enabled again before clicking.
  if (Button()->isEnabled()) names.prepend(pressAction());
  return names;
}

void PageButtonAccessible::doAction(const QString& actionName) {
  if (actionName == pressAction()) {
    if (Button()->isEnabled()) Button()->click();
    return;
  }
  QAccessibleWidget::doAction(actionName);
}

QStringList PageButtonAccessible::keyBindingsForAction(const QString& actionName) const {
  // Space is the key given for press; other actions keep Qt's bindings.
  if (actionName == pressAction()) return {QStringLiteral("Space")};
  return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace accessibility
