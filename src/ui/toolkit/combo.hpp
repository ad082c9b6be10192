#pragma once

#include <string>

#include "ui/toolkit/event.hpp"
#include "ui/toolkit/form_state.hpp"

namespace selva {

// Adds an item; a sorted box puts it at its alphabetical place (ignoring case), after equals.
void addItem(ControlState& combo, std::string item);
// Selects item k, or nothing for k outside the list.
void selectItem(ControlState& combo, int k);
std::string selectedText(const ControlState& combo);

// The drop-down list shows at most this many items at once.
inline constexpr int listRows = 8;
// The first item the open list shows, so that the highlight stays in view.
int listTop(const ControlState& combo);

// One key on a combo box; an open list keeps every key to itself.
void comboKey(ControlState& combo, const KeyPress& key);

}  // namespace selva
