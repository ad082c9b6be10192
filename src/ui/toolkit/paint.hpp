#pragma once

#include <cstdint>
#include <string_view>

#include "screen/canvas.hpp"
#include "ui/toolkit/geometry.hpp"

namespace selva {

struct Colours {
    std::uint8_t fg = 0;
    std::uint8_t bg = 7;
    Colours inverse() const { return {bg, fg}; }
};

// Drawing in the forms' 0-based screen cells onto the 1-based canvas.
void putText(Canvas& canvas, int row, int column, std::string_view text, Colours colours);
void fill(Canvas& canvas, const Rect& rect, Colours colours);
// A box of line characters: style 1 single, 2 double.
void drawBorder(Canvas& canvas, const Rect& rect, int style, Colours colours);
// The caption on the top border, centred or starting after the corner.
void borderCaption(Canvas& canvas, const Rect& rect, std::string_view caption, bool centred,
                   Colours colours);

}  // namespace selva
