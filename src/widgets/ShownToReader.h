// Whether a reader can notice a change of a control's name or description:
// only while the control is shown. A text given to a control no one sees (a
// window still being built, a page not chosen) would only be noise; a reader
// hears the control as it is once it shows (accessibility/ToldStates.h).
// Controls that announce their own changes and the bridge to the reader both
// ask here.
#pragma once

class QObject;

namespace widgets {

// False for a widget not shown now; true for anything else (an object that is
// no widget has no shown state of its own).
bool ShownToReader(const QObject* object);

}  // namespace widgets
