#pragma once

#include <cstdint>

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

}  // namespace selva
