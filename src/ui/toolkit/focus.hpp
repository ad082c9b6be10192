#pragma once

#include "ui/toolkit/form_state.hpp"

namespace selva {

// The control that takes the focus first in tab order (-1 when none does).
int firstInTabOrder(const FormState& form);
// The next (or, backwards, the previous) control in tab order, wrapping round.
int nextInTabOrder(const FormState& form, int from, bool backwards);

// Moves the focus; arriving by keyboard selects a text box's whole text.
void moveFocus(FormState& form, int control, bool byKeyboard);

}  // namespace selva
