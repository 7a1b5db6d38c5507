// The state a reader reads of a row of a list, the same for every list the
// program draws itself (the food list's cells, the serving list's items).
#pragma once

#include <QAccessible>

namespace accessibility {

// valid: the item still stands for a row of its list; shown: its row is on
// screen; focused: it is the row the keyboard works on.
inline QAccessible::State ListItemState(bool valid, bool selected, bool focused, bool shown) {
  QAccessible::State state;
  if (!valid) {
    state.invalid = true;
    return state;
  }
  state.selectable = true;
  state.selected = selected;
  state.focusable = true;
  state.focused = focused;
  state.active = focused;
  if (!shown) {
    state.invisible = true;
    state.offscreen = true;
  }
  return state;
}

}  // namespace accessibility
