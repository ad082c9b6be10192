/*
 * Folds pairs of world rows into single cells and copies the status row whole beneath them.
 * compactWorld hands the two cells of a pair to compactCell, which keeps one glyph or reduces both
 * to their colours, and halfBlocks then picks a block and its colour pair. No state is kept
 * between calls.
 */
#include "term/compact_world.hpp"

namespace selva {

namespace {

constexpr int statusRow = Canvas::runRows;
constexpr int worldRows = statusRow - 1;
constexpr std::uint8_t black = 0;
constexpr std::uint8_t upperHalf = 223;
constexpr std::uint8_t lowerHalf = 220;
constexpr std::uint8_t fullBlock = 219;

// The background is ignored, so a blank on a coloured background counts as black.
bool blank(const Cell& cell) {
    return cell.code == ' ' || cell.code == 0 || cell.code == 255;
}

std::uint8_t colourOf(const Cell& cell) {
    return blank(cell) ? black : cell.fg;
}

bool bright(std::uint8_t colour) {
    return (colour & 8) != 0;
}

Cell halfBlocks(std::uint8_t upper, std::uint8_t lower, bool brightUnder) {
    if (upper == lower) {
        return upper == black ? Cell{} : Cell{fullBlock, upper, black};
    }
    // A half on black is drawn in the text colour, which may always be bright.
    if (lower == black) {
        return {upperHalf, upper, black};
    }
    if (upper == black) {
        return {lowerHalf, lower, black};
    }
    if (brightUnder || !bright(lower)) {
        return {upperHalf, upper, lower};
    }
    // The halves trade places so that the bright colour is the text: 4 over 12 becomes a lower
    // half in 12 on 4.
    if (!bright(upper)) {
        return {lowerHalf, lower, upper};
    }
    // Both bright: the lower one darkens to its base colour, the nearest there is.
    return {upperHalf, upper, static_cast<std::uint8_t>(lower & 7)};
}

Cell compactCell(const Cell& upper, const Cell& lower, CompactStyle style) {
    switch (style) {
        case CompactStyle::halfBlocks:
            return halfBlocks(colourOf(upper), colourOf(lower), true);
        case CompactStyle::halfBlocksDarkUnder:
            return halfBlocks(colourOf(upper), colourOf(lower), false);
        case CompactStyle::glyphs:
            break;
    }
    // Where both cells hold something the upper one wins and the lower is not shown.
    return blank(upper) ? lower : upper;
}

}  // namespace

CompactStyle compactStyleFor(bool utf8, int colours) {
    if (!utf8) {
        return CompactStyle::glyphs;
    }
    return colours >= 16 ? CompactStyle::halfBlocks : CompactStyle::halfBlocksDarkUnder;
}

Canvas compactWorld(const Canvas& world, CompactStyle style) {
    Canvas compact(compactRunSize.rows);
    const Cell none{};
    for (int row = 1; row < compactRunSize.rows; ++row) {
        const int upper = 2 * row - 1;
        const int lower = 2 * row;
        for (int column = 1; column <= Canvas::columns; ++column) {
            // With an odd number of world rows the last pair has no lower cell; a blank stands in,
            // so that the status row is not folded into the world.
            const Cell& below = lower <= worldRows ? world.at(lower, column) : none;
            compact.set(row, column, compactCell(world.at(upper, column), below, style));
        }
    }
    for (int column = 1; column <= Canvas::columns; ++column) {
        compact.set(compactRunSize.rows, column, world.at(statusRow, column));
    }
    return compact;
}

}  // namespace selva
