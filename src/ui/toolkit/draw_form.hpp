#pragma once

#include <optional>

#include "screen/canvas.hpp"
#include "ui/toolkit/form_state.hpp"
#include "ui/toolkit/geometry.hpp"
#include "ui/toolkit/terminal.hpp"

namespace selva {

// The form's window and its controls; only the active form shows where its focus is.
void drawForm(Canvas& canvas, const FormState& form, bool active);

// The open drop-down list of a combo box: below the box, or above it when the screen ends.
Rect comboListRect(const FormState& form, int combo);
void drawComboList(Canvas& canvas, const FormState& form, int combo);

// The text cursor of the focused text box.
std::optional<CursorAt> textCursor(const FormState& form);

// The close box on the top border of a form with a control box.
Rect controlBoxRect(const FormTable& form);

}  // namespace selva
