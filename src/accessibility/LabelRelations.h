// The caption relations between labels and the controls they name: a caption
// (a TLabel that lists the control as labelled) is the Label of the control,
// and the control is Labelled by it. As with Qt's label buddies, captions are
// looked for among the control's siblings only.
#pragma once

#include <QAccessible>
#include <QList>
#include <QPair>

class QWidget;

namespace accessibility {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The captions that name the control, each as its Label.
Relations CaptionsOf(const QWidget& control);

}  // namespace accessibility
