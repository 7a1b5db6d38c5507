// Controls that only decorate: shapes, rules, bevels, pictures without text,
// focus frames and the grips only the mouse uses. A reader passes over them.
#pragma once

#include <QList>

class QWidget;

namespace accessibility {

bool IsDecoration(const QWidget& widget);

// The child controls of a container that a reader visits, in their order.
QList<QWidget*> ReadableChildren(const QWidget& container);

}  // namespace accessibility
