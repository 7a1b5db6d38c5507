/*
 * Sorts a container's child widgets into those a reader visits and those that only decorate.
 * ReadableChildren keeps the children's own order, dropping windows and every child that
 * IsDecoration picks out.
 */
#include "accessibility/Decoration.h"

#include <QFrame>
#include <QLabel>
#include <QSizeGrip>

#include <typeinfo>

#include "widgets/FocusFrame.h"
#include "widgets/Shape.h"
#include "widgets/SizingBorder.h"

namespace accessibility {

bool IsDecoration(const QWidget& widget) {
  if (dynamic_cast<const widgets::TShape*>(&widget) != nullptr) return true;
  if (widgets::SizingBorder::IsStrip(widget)) return true;
  if (qobject_cast<const widgets::FocusFrame*>(&widget) != nullptr) return true;
  if (qobject_cast<const QSizeGrip*>(&widget) != nullptr) return true;
  // A bare frame is a bevel; a frame of a derived class (a label, a view) is not.
  if (typeid(widget) == typeid(QFrame)) return true;
  // A label counts as a picture only when it shows no text and has no accessible name; one with
  // either of them is read.
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    return label->text().isEmpty() && label->accessibleName().isEmpty();
  }
  return false;
}

QList<QWidget*> ReadableChildren(const QWidget& container) {
  QList<QWidget*> readable;
  for (QObject* child : container.children()) {
    if (!child->isWidgetType()) continue;
    auto* widget = static_cast<QWidget*>(child);
    // Top-level windows among the children are skipped as well as decorations, so only controls
    // laid inside the container remain.
    if (!widget->isWindow() && !IsDecoration(*widget)) readable.append(widget);
  }
  return readable;
}

}  // namespace accessibility
