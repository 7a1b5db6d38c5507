// A bound on a line edit's undo history. The edit keeps every edit since its
// text was last set, an entry for each character typed or removed, so a box
// typed into all day holds them all. Once the characters changed since the
// last cut pass a bound, the history is cut back to the latest edit: the
// text, cursor and selection stay, and Undo still takes back that edit;
// neither a listener nor a screen reader hears of the cut.
#pragma once

class QLineEdit;

namespace widgets {

void BoundUndoHistory(QLineEdit& edit);

}  // namespace widgets
