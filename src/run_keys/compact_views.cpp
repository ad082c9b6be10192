/*
 * Redraws the run's bug-world on a canvas of fewer rows, in two ways. compactWorld pairs world
 * rows and lets compactCell join the two cells as half blocks or pick one glyph, by style.
 * dotsWorld sums up 2 x 4 cells per character in dotsCell, then adds a frame, a legend and a note
 * around the block. Occupants and living colours come from WorldCells, and both views end by
 * copying the run's status line to their last row.
 */
#include "run_keys/compact_views.hpp"

#include <array>
#include <string>
#include <string_view>

#include "model/colony.hpp"
#include "sim/glyphs.hpp"

namespace selva {

namespace {

// copyStatusLine takes the run's last row as the status line, and dotsCell reads two world columns
// per block column; another layout would show the wrong row or miss the world's edge.
static_assert(statusRow == Canvas::runRows && worldColumns == 2 * dotBlock.columns);
constexpr std::uint8_t black = 0;
constexpr std::uint8_t white = 7;
constexpr std::uint8_t upperHalf = 223;
constexpr std::uint8_t lowerHalf = 220;
constexpr std::uint8_t fullBlock = 219;
// Takes the first byte alone, so the glyph must not be empty.
constexpr std::uint8_t code(std::string_view glyph) {
    return static_cast<std::uint8_t>(glyph[0]);
}

constexpr std::uint8_t naturalDeathGlyph = code(glyph::naturalDeath);
constexpr std::uint8_t lysedGlyph = code(glyph::lysed);
constexpr std::uint8_t normalColour = bacteriumColour(genomeCode({.resistance = 0}));
constexpr std::uint8_t resistantColour = bacteriumColour(genomeCode({.resistance = 1}));
constexpr std::uint8_t conjugationColour = 12;
// The dead's colours, which no living bacterium has.
constexpr std::uint8_t naturalDeathColour = 8;  // dark grey
constexpr std::uint8_t lysedColour = 5;         // magenta

// A conjugating bacterium counts as living throughout: in the choice of a glyph, in the dots and
// in the digits.
bool alive(Occupant occupant) {
    return occupant == Occupant::living || occupant == Occupant::conjugating;
}

bool dead(Occupant occupant) {
    return occupant == Occupant::naturalDeath || occupant == Occupant::lysed;
}

// The colour a cell shows in: a living one's own, a dead one's by its cause.
std::uint8_t colourOf(const WorldCell& cell) {
    switch (cell.occupant) {
        case Occupant::none:
            return black;
        case Occupant::living:
        case Occupant::conjugating:
            return cell.colour;
        case Occupant::naturalDeath:
            return naturalDeathColour;
        case Occupant::lysed:
            return lysedColour;
    }
    // A value that no case names shows as an empty cell.
    return black;
}

// Colours 8 to 15 are the bright forms of 0 to 7: 12 is 8 + 4, the bright form of 4.
bool bright(std::uint8_t colour) {
    return (colour & 8) != 0;
}

// Draws one half in the text colour and lets the background fill the other. The order of the tests
// matters: after the first, the two colours differ, and after the next two, neither is black.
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
    // The lower colour can be a background as it is: 12 over 2 becomes an upper half block of 12
    // on 2.
    if (brightUnder || !bright(lower)) {
        return {upperHalf, upper, lower};
    }
    // Here the lower colour is bright and may not be a background, so the halves swap roles: 2
    // over 12 becomes a lower half block of 12 on 2.
    if (!bright(upper)) {
        return {lowerHalf, lower, upper};
    }
    // Both bright: one darkens to its base colour, the nearest there is; never dark grey,
    // whose base is the black of an empty cell.
    if (lower == naturalDeathColour) {
        return {lowerHalf, lower, static_cast<std::uint8_t>(upper & 7)};
    }
    // Two bright colours, 12 over 10, become 12 on 2. The halves stay apart, since a bright colour
    // never equals a base colour.
    return {upperHalf, upper, static_cast<std::uint8_t>(lower & 7)};
}

// A world cell and the run's canvas cell that shows it.
struct Drawn {
    WorldCell cell;
    Cell glyph;
};

// Without half blocks one of the two cells stands for both, as the run drew it: the living
// before the dead, the upper before the lower. The dead keep their glyph in their cause's colour.
Cell glyphOf(const Drawn& upper, const Drawn& lower) {
    // Living ranks 2, dead 1, empty 0. The lower cell must rank strictly higher to be chosen, so a
    // tie goes to the upper, while a living cell below a dead one wins.
    const auto rank = [](const Drawn& drawn) {
        return alive(drawn.cell.occupant) ? 2 : dead(drawn.cell.occupant) ? 1 : 0;
    };
    const Drawn& chosen = rank(lower) > rank(upper) ? lower : upper;
    Cell shown = chosen.glyph;
    if (rank(chosen) == 1) {
        shown.fg = colourOf(chosen.cell);
    }
    return shown;
}

// The glyphs style leaves the switch for the return at the end; the other two differ just in
// whether a bright colour may be a background.
Cell compactCell(const Drawn& upper, const Drawn& lower, CompactStyle style) {
    switch (style) {
        case CompactStyle::halfBlocks:
            return halfBlocks(colourOf(upper.cell), colourOf(lower.cell), true);
        case CompactStyle::halfBlocksDarkUnder:
            return halfBlocks(colourOf(upper.cell), colourOf(lower.cell), false);
        case CompactStyle::glyphs:
            break;
    }
    return glyphOf(upper, lower);
}

// The source row is fixed but the target is the view's own last row, so one function serves views
// of different heights.
void copyStatusLine(const Canvas& run, Canvas& view) {
    for (int column = 1; column <= Canvas::columns; ++column) {
        view.set(view.rows(), column, run.at(statusRow, column));
    }
}

// The colour most of the counted cells show in; of two as many, the first to get there.
class Tally {
  public:
    // The colour indexes an array of 16, so it must be below 16. The leader changes only on a
    // strictly higher count: after 2, 12, 12, 2 both colours have two, and 12 leads because it got
    // there first.
    void add(std::uint8_t colour) {
        ++count_[colour];
        if (count_[colour] > count_[leader_]) {
            leader_ = colour;
        }
        ++total_;
    }
    int total() const { return total_; }
    std::uint8_t leader() const { return leader_; }

  private:
    std::array<int, 16> count_{};
    std::uint8_t leader_ = 0;
    int total_ = 0;
};

// Braille's dots of a character, two columns of four: 1, 2, 3, 7 down the left, 4, 5, 6, 8
// down the right.
constexpr std::array<std::array<std::uint8_t, 2>, 4> dotBits{
    {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}}};

// Collects the living and the dead in one pass, since whether the dead show is known only once the
// whole block has been read.
Cell dotsCell(const WorldCells& world, int blockRow, int blockColumn, bool braille) {
    Tally living;
    Tally deaths;
    std::uint8_t livingDots = 0;
    std::uint8_t deadDots = 0;
    for (int dy = 0; dy < 4; ++dy) {
        // Block rows count from 1: block row 3 covers world rows 9 to 12. Thirteen block rows
        // reach row 52, past the world's end, so the last one stops early.
        const int row = 4 * (blockRow - 1) + dy + 1;
        if (row > worldRows) {
            break;
        }
        for (int dx = 0; dx < 2; ++dx) {
            const WorldCell& cell = world.at(row, 2 * (blockColumn - 1) + dx + 1);
            const Occupant occupant = cell.occupant;
            const auto bit = dotBits[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)];
            // Dots add up by bit: bacteria at the top left and the bottom right give 0x01 | 0x80 =
            // 0x81.
            if (alive(occupant)) {
                living.add(colourOf(cell));
                livingDots |= bit;
            } else if (dead(occupant)) {
                deaths.add(colourOf(cell));
                deadDots |= bit;
            }
        }
    }
    if (living.total() > 0) {
        // A block has at most eight cells, so the count always fits one digit.
        const auto shown = braille ? livingDots : static_cast<std::uint8_t>('0' + living.total());
        return {shown, living.leader(), black};
    }
    if (deaths.total() > 0) {
        // A tie between the causes goes to the one that first reached that count, reading row by
        // row.
        const std::uint8_t glyph = deaths.leader() == lysedColour ? lysedGlyph : naturalDeathGlyph;
        return {braille ? deadDots : glyph, deaths.leader(), black};
    }
    // An empty block is pattern 0 in braille, which is the blank U+2800, and a space otherwise.
    return {braille ? std::uint8_t{0} : std::uint8_t{' '}, white, black};
}

// The frame lies just outside the block: rows 2 and 16, columns 20 and 61, so it covers none of
// its characters.
void frame(Canvas& view) {
    const int top = dotBlock.top - 1;
    const int bottom = dotBlock.top + dotBlock.rows;
    const int left = dotBlock.left - 1;
    const int right = dotBlock.left + dotBlock.columns;
    const std::string line(static_cast<std::size_t>(dotBlock.columns), '\xC4');
    view.put(top, left, "\xDA" + line + "\xBF", white, black);
    view.put(bottom, left, "\xC0" + line + "\xD9", white, black);
    for (int row = dotBlock.top; row < bottom; ++row) {
        view.put(row, left, "\xB3", white, black);
        view.put(row, right, "\xB3", white, black);
    }
}

struct LegendEntry {
    std::string_view name;
    std::uint8_t colour;
};
constexpr std::array<LegendEntry, 5> legend{{{"normal", normalColour},
                                             {"resistant", resistantColour},
                                             {"conjugating", conjugationColour},
                                             {"natural death", naturalDeathColour},
                                             {"lysed", lysedColour}}};

// An entry takes its name plus 5 columns: the colour block, a space and a gap of 3. The five add
// up to 69; the last gap is not seen, so 3 is given back and the legend starts at (80 - 69 + 3) /
// 2 + 1 = 8.
void putLegend(Canvas& view, int row) {
    int width = 0;
    for (const LegendEntry& entry : legend) {
        width += 2 + static_cast<int>(entry.name.size()) + 3;
    }
    int column = (Canvas::columns - width + 3) / 2 + 1;
    for (const LegendEntry& entry : legend) {
        view.put(row, column, "\xDB", entry.colour, black);
        view.put(row, column + 2, entry.name, white, black);
        column += 2 + static_cast<int>(entry.name.size()) + 3;
    }
}

// What the view loses against the full one, said on its spare rows.
constexpr std::array<std::string_view, 3> brailleNote{
    "2 x 4 cells of the world to a character: a dot for each with a living bacterium,",
    "in the colour of most of them; the dead show only where none lives. Lost here:",
    "the glyphs, a mixed character's other colours, the dead among the living.",
};
constexpr std::array<std::string_view, 3> digitsNote{
    "2 x 4 cells of the world to a character: the number of its living bacteria, in",
    "the colour of most of them; * or e where only the dead are. Lost here: where",
    "each one is, a mixed character's other colours, the dead among the living.",
};

}  // namespace

// UTF-8 is tested first, because the half blocks need it: without it even 256 colours give glyphs.
// With it, 8 colours give halfBlocksDarkUnder.
CompactStyle compactStyleFor(bool utf8, int colours) {
    if (!utf8) {
        return CompactStyle::glyphs;
    }
    return colours >= 16 ? CompactStyle::halfBlocks : CompactStyle::halfBlocksDarkUnder;
}

Canvas compactWorld(const WorldCells& world, const Canvas& run, CompactStyle style) {
    Canvas compact(compactRows);
    const Drawn none{};
    for (int row = 1; row < compactRows; ++row) {
        const int upper = 2 * row - 1;
        const int lower = 2 * row;
        for (int column = 1; column <= Canvas::columns; ++column) {
            const Drawn above{world.at(upper, column), run.at(upper, column)};
            // Where the lower row lies past the world's last, a default Drawn stands in, so no
            // cell beyond the world is read.
            const Drawn below =
                lower <= worldRows ? Drawn{world.at(lower, column), run.at(lower, column)} : none;
            compact.set(row, column, compactCell(above, below, style));
        }
    }
    copyStatusLine(run, compact);
    return compact;
}

Canvas dotsWorld(const WorldCells& world, const Canvas& run, bool braille) {
    Canvas view(dotsRows);
    for (int row = 0; row < dotBlock.rows; ++row) {
        for (int column = 0; column < dotBlock.columns; ++column) {
            view.set(dotBlock.top + row, dotBlock.left + column,
                     dotsCell(world, row + 1, column + 1, braille));
        }
    }
    frame(view);
    // The frame ends at row 16, so the legend is at row 18 and the note at 20 to 22, clear of the
    // status line at 24.
    const int legendRow = dotBlock.top + dotBlock.rows + 2;
    putLegend(view, legendRow);
    const auto& note = braille ? brailleNote : digitsNote;
    for (std::size_t i = 0; i < note.size(); ++i) {
        view.put(legendRow + 2 + static_cast<int>(i), 1, note[i], white, black);
    }
    copyStatusLine(run, view);
    return view;
}

}  // namespace selva
