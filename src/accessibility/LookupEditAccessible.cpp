/*
 * Serves the serving-size selector to a reader through Qt's accessibility interfaces. The box
 * reports the lookup's text as both name and value. Either of its actions opens or closes the
 * list. Its children are the line edit and, only while ListVisible() holds, the popup. childCount,
 * child and indexOfChild all read ListVisible() at call time, so they agree with one another as
 * the list opens and closes. The constructor hooks the edit's text changes so that each new
 * measure reaches a reader as a value change.
 */
#include "accessibility/LookupEditAccessible.h"

#include <QLineEdit>
#include <QPointer>

#include "accessibility/LabelRelations.h"
#include "core/HandlerGuard.h"
#include "widgets/LookupEdit.h"
#include "widgets/LookupPopup.h"

namespace accessibility {

// Only a focus proxy that is a direct child of a TRxLookupEdit is swapped for the box; a null
// focus comes back as null.
QObject* FocusToldAs(QObject* focused) {
  auto* lookup = focused != nullptr ? qobject_cast<widgets::TRxLookupEdit*>(focused->parent()) : nullptr;
  return lookup != nullptr && lookup->focusProxy() == focused ? lookup : focused;
}

LookupEditAccessible::LookupEditAccessible(widgets::TRxLookupEdit* lookup)
    : QAccessibleWidget(lookup, QAccessible::ComboBox) {
  // Made only once a reader asks, so the selector pays nothing for this before.
  QLineEdit* edit = Edit();
  // Without a line edit there is nothing to watch, and no value change is ever announced.
  if (edit == nullptr) return;
  // The edit is the connection's context, so the hook goes away with the edit. The QPointer covers
  // the box being destroyed first, and isActive() skips building events while no reader listens.
  QObject::connect(edit, &QLineEdit::textChanged, edit,
                   core::Guarded([lookup = QPointer<widgets::TRxLookupEdit>(lookup)] {
                     if (!lookup || !QAccessible::isActive()) return;
                     QAccessibleValueChangeEvent changed(lookup.data(), lookup->Text());
                     QAccessible::updateAccessibility(&changed);
                   }));
}

widgets::TRxLookupEdit* LookupEditAccessible::Lookup() const { return static_cast<widgets::TRxLookupEdit*>(widget()); }

QLineEdit* LookupEditAccessible::Edit() const {
  return widget()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

widgets::LookupPopup* LookupEditAccessible::Popup() const {
  return widget()->findChild<widgets::LookupPopup*>(QString(), Qt::FindDirectChildrenOnly);
}

QString LookupEditAccessible::text(QAccessible::Text type) const {
  switch (type) {
    case QAccessible::Name:
      // As Qt's combo box on this platform: the name is the value, the caption a relation.
      if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
      return Lookup()->Text();
    case QAccessible::Value:
      return Lookup()->Text();
    default:
      return QAccessibleWidget::text(type);
  }
}

QAccessible::State LookupEditAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.editable = true;
  state.expandable = true;
  state.expanded = Lookup()->ListVisible();
  state.collapsed = !Lookup()->ListVisible();
  state.hasPopup = true;
  return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LookupEditAccessible::relations(
    QAccessible::Relation match) const {
  Relations related = QAccessibleWidget::relations(match);
  if (match & QAccessible::Label) related += CaptionsOf(*widget());
  return related;
}

// The popup counts as a child only while the list is open. On a closed box, child(1) gives null
// and indexOfChild of the popup gives -1, as if it were absent.
int LookupEditAccessible::childCount() const { return Lookup()->ListVisible() ? 2 : 1; }

QAccessibleInterface* LookupEditAccessible::child(int index) const {
  if (index == 0) return QAccessible::queryAccessibleInterface(Edit());
  if (index == 1 && Lookup()->ListVisible()) return QAccessible::queryAccessibleInterface(Popup());
  return nullptr;
}

int LookupEditAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr || child->object() == nullptr) return -1;
  if (child->object() == Edit()) return 0;
  if (child->object() == Popup() && Lookup()->ListVisible()) return 1;
  return -1;
}

bool LookupEditAccessible::Operable() const { return widget()->isVisible() && widget()->isEnabled(); }

QStringList LookupEditAccessible::actionNames() const {
  // Hidden (a food without measures) or disabled, it offers nothing: an open
  // list would cover the label and hold the keyboard.
  if (!Operable()) return {};
  return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

// Both actions toggle the list: an open list is closed with CloseUp(), a closed one is dropped
// with DropDown(). A hidden or disabled box ignores every action, its base ones too, because the
// check comes first.
void LookupEditAccessible::doAction(const QString& actionName) {
  if (!Operable()) return;
  if (actionName != showMenuAction() && actionName != pressAction()) {
    QAccessibleWidget::doAction(actionName);
    return;
  }
  if (Lookup()->ListVisible()) {
    Lookup()->CloseUp();
  } else {
    Lookup()->DropDown();
  }
}

}  // namespace accessibility
