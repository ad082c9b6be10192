#pragma once

#include "ui/toolkit/form_state.hpp"

namespace selva {

// A rectangle of screen cells, 0-based.
struct Rect {
    int row = 0;
    int column = 0;
    int height = 0;
    int width = 0;
    bool contains(int r, int c) const {
        return r >= row && r < row + height && c >= column && c < column + width;
    }
};

Rect formRect(const FormTable& form);
// Where the controls of the form start: inside the border and under the menu bar.
Rect clientRect(const FormTable& form, bool hasMenu);
// The control on the screen; a control inside a frame counts from inside the frame's border.
Rect controlRect(const FormState& form, int control);
// The inside of a container, or the client area for "".
Rect containerInside(const FormState& form, const std::string& container);

}  // namespace selva
