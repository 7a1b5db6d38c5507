/*
 * Gives a label its role, name, visibility, relations and press action for a reader. Both the role
 * and the press action follow the label's Clickable kind. The name is the accessible name if one
 * is set; otherwise it is the caption as ShownText renders it under ShowAccelChar. State adds
 * invisible when CoveredByLaterSibling finds a later sibling whose painted area takes in the whole
 * label.
 */
#include "accessibility/LabelAccessible.h"

#include <QRegion>

#include <algorithm>
#include <iterator>

#include "accessibility/LabelRelations.h"
#include "widgets/Label.h"
#include "widgets/ShownText.h"

namespace accessibility {
namespace {

// What a sibling paints over its parent: its mask where it has one (a focus
// frame paints a ring round the control it frames, not over it).
QRegion PaintedArea(const QWidget& sibling) {
  // The mask is in the sibling's own coordinates, so it is moved by the sibling's position into
  // the parent's; without a mask the whole geometry counts.
  const QRegion mask = sibling.mask();
  return mask.isEmpty() ? QRegion(sibling.geometry()) : mask.translated(sibling.pos());
}

// Siblings made or raised later are drawn over earlier ones: a shown one that
// paints over the whole label hides it (the layouts lay no see-through control
// over a text).
bool CoveredByLaterSibling(const QWidget& label) {
  const QWidget* parent = label.parentWidget();
  if (parent == nullptr) return false;
  const QObjectList& siblings = parent->children();
  // Only siblings after the label in its parent's child list are checked; if the label is not
  // found among them, none are.
  const auto later = std::ranges::find(siblings, static_cast<const QObject*>(&label));
  return std::any_of(later == siblings.end() ? later : std::next(later), siblings.end(), [&](const QObject* child) {
    const auto* sibling = qobject_cast<const QWidget*>(child);
    // Covered only when nothing of the label's rectangle is left once the sibling's painted area
    // is taken away; a partial overlap leaves the label readable.
    return sibling != nullptr && !sibling->isWindow() && sibling->isVisible() &&
           QRegion(label.geometry()).subtracted(PaintedArea(*sibling)).isEmpty();
  });
}

}  // namespace

LabelAccessible::LabelAccessible(widgets::TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

widgets::TLabel* LabelAccessible::Label() const { return static_cast<widgets::TLabel*>(widget()); }

QAccessible::Role LabelAccessible::role() const {
  switch (Label()->Clickable()) {
    case widgets::ClickRole::Link:
      return QAccessible::Link;
    case widgets::ClickRole::Button:
      return QAccessible::Button;
    case widgets::ClickRole::No:
      break;
  }
  return QAccessible::StaticText;
}

QAccessible::State LabelAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Looked for only when Qt does not already report the label invisible.
  if (!state.invisible && CoveredByLaterSibling(*Label())) state.invisible = true;
  return state;
}

QString LabelAccessible::text(QAccessible::Text type) const {
  if (type != QAccessible::Name) return QAccessibleWidget::text(type);
  if (!Label()->accessibleName().isEmpty()) return Label()->accessibleName();
  return widgets::ShownText(Label()->Caption(), Label()->ShowAccelChar());
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LabelAccessible::relations(
    QAccessible::Relation match) const {
  Relations related = QAccessibleWidget::relations(match);
  // The labels among its siblings that list this label as labelled are added as its captions.
  if (match & QAccessible::Label) related += CaptionsOf(*Label());
  if (match & QAccessible::Labelled) {
    // Each control the label lists is added with the Labelled relation.
    for (QWidget* control : Label()->Labelled()) {
      related.append({QAccessible::queryAccessibleInterface(control), QAccessible::Labelled});
    }
  }
  return related;
}

QStringList LabelAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  // Press is put first in the list, and only for a clickable label that is enabled.
  if (Label()->Clickable() != widgets::ClickRole::No && Label()->isEnabled()) names.prepend(pressAction());
  return names;
}

void LabelAccessible::doAction(const QString& actionName) {
  if (actionName != pressAction()) {
    QAccessibleWidget::doAction(actionName);
    return;
  }
  // Checked again here, so a press on a label that has since become unclickable or disabled does
  // nothing.
  if (Label()->Clickable() != widgets::ClickRole::No && Label()->isEnabled()) Label()->PerformClick();
}

QStringList LabelAccessible::keyBindingsForAction(const QString& actionName) const {
  // Space is offered for any clickable label, enabled or not.
  if (actionName == pressAction() && Label()->Clickable() != widgets::ClickRole::No) return {QStringLiteral("Space")};
  return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace accessibility
