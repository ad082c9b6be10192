#pragma once

#include <cstdint>

#include "run_keys/world_cells.hpp"
#include "screen/canvas.hpp"

namespace selva {

// How a terminal can show two cells of the bug-world in one.
enum class CompactStyle {
    halfBlocks,           // the upper half block in one colour on another, any of 16
    halfBlocksDarkUnder,  // the same, but a background is one of the eight base colours
    glyphs,               // no half blocks: one of the two cells, as it stands
};

CompactStyle compactStyleFor(bool utf8, int colours);

// Both views are built from the world's cells as the run drew them, and take the glyphs and the
// status line from the run's canvas.

// The 80 x 50 bug-world in 26 rows: row r shows world rows 2r - 1 and 2r, each half in the
// colour of what lives there, or of how it died (dark grey a natural death, magenta lysis: no
// living bacterium's colours; black where nothing is), and the status line stays whole below.
inline constexpr int compactRows = Canvas::runRows / 2 + 1;
Canvas compactWorld(const WorldCells& world, const Canvas& run, CompactStyle style);

// The bug-world in 24 rows: each character of a framed block of 40 x 13 holds 2 x 4 cells of
// the world, with a legend and what is lost below it and the status line whole at the bottom.
// With braille, a cell of the block holds its dot pattern (U+2800 plus the code) in place of a
// code page 437 code: a dot for each cell where a bacterium lives, in the colour of most of them,
// or where none lives, a dot for each death, in its colour. Without it, the number of the living
// in the colour of most of them, or where none lives, the glyph of most of the deaths.
inline constexpr int dotsRows = 24;
struct DotBlock {
    int top;  // 1-based rows and columns of the canvas
    int left;
    int rows;
    int columns;
    friend bool operator==(const DotBlock&, const DotBlock&) = default;
};
inline constexpr DotBlock dotBlock{3, 21, 13, Canvas::columns / 2};
Canvas dotsWorld(const WorldCells& world, const Canvas& run, bool braille);

}  // namespace selva
