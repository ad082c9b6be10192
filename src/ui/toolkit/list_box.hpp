#pragma once

#include "ui/toolkit/event.hpp"
#include "ui/toolkit/form_state.hpp"

namespace selva {

// The first item a list box shows: it scrolls no further than keeps the chosen item in view.
int listBoxTop(const ControlState& list);
// Whether the list box has more items than rows, and so a scroll bar in its last column.
bool listBoxScrolls(const ControlState& list);

// One key on a list box: the arrows, Home, End, PgUp and PgDn choose another item.
void listBoxKey(ControlState& list, const KeyPress& key);
// A click at a row of the list box (0 = its top): the item there, or, on the scroll bar, a
// step or a page towards that end.
void listBoxClick(ControlState& list, int row, bool onScrollBar);

}  // namespace selva
