// Whether a reader's action on a control would reach a window that a modal
// box blocks. The mouse and the keyboard cannot act there; Qt 6.4's accessible
// actions act all the same, so a reader pressing Help > About while an about box was
// open opened another box each time.
#pragma once

class QAccessibleInterface;

namespace accessibility {

// A control of a closed menu counts as one of the window it drops from.
bool InBlockedWindow(QAccessibleInterface& interface);

}  // namespace accessibility
