#pragma once

#include <cstdint>

#include "screen/canvas.hpp"

namespace selva {

// A PC colour pair as curses shows it.
struct CursesColour {
    short fg = 0;
    short bg = 0;
    bool bold = false;
    friend bool operator==(const CursesColour&, const CursesColour&) = default;
};

// Curses numbers swap the PC's red and blue, cyan and brown. With fewer than 16 colours a bright
// text colour is its base colour in bold, and a bright background is its base colour.
CursesColour cursesColour(std::uint8_t fg, std::uint8_t bg, int colours);

// The cell as a terminal of so many colours shows it. With fewer than 16, a half block cannot
// have a bright colour behind it: its other half would show a dim colour that means nothing, so
// the block fills the cell in its text colour.
Cell shownCell(const Cell& cell, int colours);

}  // namespace selva
