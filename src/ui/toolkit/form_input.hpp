#pragma once

#include "ui/toolkit/event.hpp"
#include "ui/toolkit/form_state.hpp"

namespace selva {

// What a key or click did to a form beyond its own state; the caller raises the events, since a
// procedure may unload the form.
struct FormAction {
    int click = -1;      // control whose Click event is due
    bool beep = false;   // the key was refused
    bool close = false;  // the control box was clicked
};

FormAction formKey(FormState& form, const KeyPress& key);
FormAction formClick(FormState& form, int row, int column);

}  // namespace selva
