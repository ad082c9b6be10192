#pragma once

#include "ui/toolkit/event.hpp"
#include "ui/toolkit/form_state.hpp"

namespace selva {

enum class EditOutcome { handled, refused, notMine };

// One key in a text box of the given width: no maximum length, the view scrolls with the cursor.
EditOutcome editText(ControlState& box, const KeyPress& key, int width);

// Scrolls the least that shows the cursor in a box of the given width.
void keepCursorInView(ControlState& box, int width);

// Replaces the whole text, as a program does: cursor at the start, nothing selected.
void setText(ControlState& box, std::string text);

// Puts the cursor under a column of the box, as a click does.
void placeCursor(ControlState& box, int columnInBox);

}  // namespace selva
