#pragma once

#include "screen/canvas.hpp"
#include "term/terminal_size.hpp"

namespace selva {

// How a terminal can show two cells of the bug-world in one.
enum class CompactStyle {
    halfBlocks,           // the upper half block in one colour on another, any of 16
    halfBlocksDarkUnder,  // the same, but a background is one of the eight base colours
    glyphs,               // no half blocks: one of the two cells, as it stands
};

CompactStyle compactStyleFor(bool utf8, int colours);

// The 80 x 50 bug-world in 26 rows: row r shows world rows 2r - 1 and 2r, each half in the
// colour of what is drawn there (black where nothing is), and the status line stays whole below.
inline constexpr TerminalSize compactRunSize{Canvas::columns, Canvas::runRows / 2 + 1};
Canvas compactWorld(const Canvas& world, CompactStyle style);

}  // namespace selva
