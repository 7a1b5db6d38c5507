/*
 * Finds a control's captions by scanning its parent's children for TLabels whose Labelled list
 * holds the control; a control with no parent has none.
 */
#include "accessibility/LabelRelations.h"

#include <QWidget>

#include "widgets/Label.h"

namespace accessibility {

Relations CaptionsOf(const QWidget& control) {
  Relations captions;
  const QWidget* parent = control.parentWidget();
  if (parent == nullptr) return captions;
  for (QObject* sibling : parent->children()) {
    auto* caption = qobject_cast<widgets::TLabel*>(sibling);
    if (caption == nullptr || !caption->Labelled().contains(&control)) continue;
    captions.append({QAccessible::queryAccessibleInterface(caption), QAccessible::Label});
  }
  return captions;
}

}  // namespace accessibility
