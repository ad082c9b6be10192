/*
 * Turns PC colour attributes into curses numbers and adapts cells to terminals with few colours.
 * The value 8 in a PC colour marks it bright.
 */
#include "term/colour_map.hpp"

#include <array>

namespace selva {

namespace {

// Indexed by PC colour: 1 (blue) gives 4, 6 (brown) gives 3.
constexpr std::array<short, 8> cursesBase{0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t upperHalf = 0xDF;
constexpr std::uint8_t lowerHalf = 0xDC;
constexpr std::uint8_t fullBlock = 0xDB;

short base(std::uint8_t pc) {
    return cursesBase[pc & 7];
}

}  // namespace

CursesColour cursesColour(std::uint8_t fg, std::uint8_t bg, int colours) {
    const bool brightFg = (fg & 8) != 0;
    const bool brightBg = (bg & 8) != 0;
    if (colours >= 16) {
        return {static_cast<short>(base(fg) + (brightFg ? 8 : 0)),
                static_cast<short>(base(bg) + (brightBg ? 8 : 0)), false};
    }
    return {base(fg), base(bg), brightFg};
}

Cell shownCell(const Cell& cell, int colours) {
    const bool halfBlock = cell.code == upperHalf || cell.code == lowerHalf;
    if (colours >= 16 || !halfBlock || (cell.bg & 8) == 0) {
        return cell;
    }
    // With 8 colours, an upper half of colour 12 on 9 becomes a full block of 12 on 0.
    return {fullBlock, cell.fg, 0};
}

}  // namespace selva
