#include "run_keys/compact_views.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "model/random.hpp"
#include "model/run_state.hpp"
#include "run_keys/keyed_console.hpp"
#include "sim/run.hpp"
#include "sim/run_colony.hpp"

namespace selva {
namespace {

constexpr std::uint8_t magenta = 5;
constexpr std::uint8_t white = 7;
constexpr std::uint8_t darkGrey = 8;
constexpr std::uint8_t red = 4;
constexpr std::uint8_t lightRed = 12;
constexpr std::uint8_t yellow = 14;
constexpr std::uint8_t brightWhite = 15;

std::string cellText(const Cell& cell) {
    constexpr std::string_view hex = "0123456789abcdef";
    return std::to_string(cell.code) + " " + hex[cell.fg] + hex[cell.bg];
}

// A keyed console that shows nothing and reads no keys: a run's screen as the views get it.
class DrawnConsole final : public KeyedConsole {
  public:
    explicit DrawnConsole(RunScript script = {}) : KeyedConsole(std::move(script), 0) {
        setScreen(runRows);
    }

    void waitForInput(double deadline) override { now_ = std::max(now_, deadline); }

    Canvas compact(CompactStyle style) const { return compactWorld(world(), canvas(), style); }
    Canvas dots(bool braille) const { return dotsWorld(world(), canvas(), braille); }
    const Canvas& screen() const { return canvas(); }
    const WorldCells& cells() const { return world(); }

  private:
    std::optional<Press> nextPress() override { return std::nullopt; }
    double realNow() override { return now_; }
    void show() override {}

    double now_ = 0;
};

// What the run draws in one cell of the bug-world; no glyph: nothing drawn there.
struct Drawn {
    std::string_view glyph;
    std::uint8_t fg = white;
    Occupant what = Occupant::none;
    std::string text() const {
        return std::to_string(static_cast<int>(what)) + " '" + std::string(glyph) + "' " +
               std::to_string(fg);
    }
};

void draw(Console& console, int row, int column, const Drawn& drawn) {
    if (!drawn.glyph.empty()) {
        console.putCell(row, column, drawn.glyph, {drawn.fg, 0}, drawn.what);
    }
}

// The one compact cell of a world holding these two cells one above the other.
Cell compactOf(const Drawn& upper, const Drawn& lower, CompactStyle style) {
    DrawnConsole console;
    draw(console, 7, 30, upper);
    draw(console, 8, 30, lower);
    return console.compact(style).at(4, 30);
}

TEST(CompactWorld, EachHalfTakesTheColourOfWhatIsDrawnThere) {
    using enum CompactStyle;
    constexpr Occupant living = Occupant::living;
    constexpr Occupant naturalDeath = Occupant::naturalDeath;
    const Drawn none{};
    const Drawn normal{"o", white, living};
    const Drawn resistant{"o", yellow, living};
    const Drawn conjugating{"\x02", lightRed, Occupant::conjugating};
    const Drawn stage2{"\xE9", yellow, living};
    const Drawn lysed{"\xEE", brightWhite, Occupant::lysed};
    const Drawn died{"*", white, naturalDeath};
    const Drawn resistantDied{"*", yellow, naturalDeath};
    // A blank written in a bacterium's pen is still nothing.
    const Drawn emptied{" ", yellow, Occupant::none};
    const Drawn redNormal{"o", red, living};
    struct Case {
        Drawn upper;
        Drawn lower;
        CompactStyle style;
        std::string shown;
    };
    const Case cases[] = {
        {none, none, halfBlocks, "32 70"},
        {emptied, none, halfBlocks, "32 70"},
        {normal, none, halfBlocks, "223 70"},
        {none, resistant, halfBlocks, "220 e0"},
        {resistant, stage2, halfBlocks, "219 e0"},
        {resistant, normal, halfBlocks, "223 e7"},
        // The dead in their cause's colour, never a living one's.
        {conjugating, lysed, halfBlocks, "223 c5"},
        {died, normal, halfBlocks, "223 87"},
        {resistantDied, none, halfBlocks, "223 80"},
        {lysed, died, halfBlocks, "223 58"},
        // Eight colours: a bright colour goes in front; of two, the lower is darkened.
        {normal, none, halfBlocksDarkUnder, "223 70"},
        {resistant, normal, halfBlocksDarkUnder, "223 e7"},
        {normal, resistant, halfBlocksDarkUnder, "220 e7"},
        {redNormal, conjugating, halfBlocksDarkUnder, "220 c4"},
        {conjugating, resistant, halfBlocksDarkUnder, "223 c6"},
        {conjugating, conjugating, halfBlocksDarkUnder, "219 c0"},
        {resistant, died, halfBlocksDarkUnder, "220 86"},
        {died, resistant, halfBlocksDarkUnder, "223 86"},
        {died, lysed, halfBlocksDarkUnder, "223 85"},
        // Without half blocks the upper cell, or the lower where the upper is blank.
        {normal, resistant, glyphs, "111 70"},
        {emptied, resistant, glyphs, "111 e0"},
        {none, lysed, glyphs, "238 50"},
        // The living before the dead, so that a death never hides one.
        {died, resistant, glyphs, "111 e0"},
        {resistantDied, none, glyphs, "42 80"},
        {none, none, glyphs, "32 70"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellText(compactOf(c.upper, c.lower, c.style)), c.shown)
            << c.upper.text() << " over " << c.lower.text() << ", style "
            << static_cast<int>(c.style);
    }
}

TEST(CompactWorld, TwentyFiveRowsOfWorldAndTheStatusLineWhole) {
    DrawnConsole world;
    draw(world, 1, 1, {"o", white, Occupant::living});
    draw(world, 2, 2, {"o", yellow, Occupant::living});
    draw(world, 49, 80, {"*", brightWhite, Occupant::naturalDeath});
    world.put(50, 1, std::string(80, ' '), {brightWhite, red});
    world.put(50, 1, "<F1> a/biotic", {brightWhite, red});
    const Canvas compact = world.compact(CompactStyle::halfBlocks);
    ASSERT_EQ(compact.rows(), compactRows);
    EXPECT_EQ(cellText(compact.at(1, 1)), "223 70");
    EXPECT_EQ(cellText(compact.at(1, 2)), "220 e0");
    // World row 49 is the last one's upper half; the status line is not its lower one.
    EXPECT_EQ(cellText(compact.at(25, 80)), "223 80");
    EXPECT_EQ(cellText(compact.at(25, 1)), "32 70");
    EXPECT_EQ(textLines(compact).back().substr(0, 13), "<F1> a/biotic");
    EXPECT_EQ(cellText(compact.at(26, 80)), "32 f4");
}

TEST(CompactWorld, TheStyleFollowsTheTerminal) {
    EXPECT_EQ(compactStyleFor(true, 256), CompactStyle::halfBlocks);
    EXPECT_EQ(compactStyleFor(true, 16), CompactStyle::halfBlocks);
    EXPECT_EQ(compactStyleFor(true, 8), CompactStyle::halfBlocksDarkUnder);
    EXPECT_EQ(compactStyleFor(true, 0), CompactStyle::halfBlocksDarkUnder);
    EXPECT_EQ(compactStyleFor(false, 256), CompactStyle::glyphs);
}

// The character of the dot block that shows world cells (row, column) .. (row + 3, column + 1).
Cell dotsOf(const std::vector<std::pair<int, Drawn>>& cells, bool braille) {
    DrawnConsole world;
    // Where each listed cell goes: its index in the character's eight, row by row.
    for (const auto& [at, cell] : cells) {
        draw(world, 9 + at / 2, 31 + at % 2, cell);
    }
    return world.dots(braille).at(dotBlock.top + 2, dotBlock.left + 15);
}

TEST(CompactWorld, InDotsEachLivingCellIsADotInTheColourOfMostAndTheDeadOnlyAlone) {
    const Drawn normal{"o", white, Occupant::living};
    const Drawn resistant{"8", yellow, Occupant::living};
    const Drawn conjugating{"\x02", lightRed, Occupant::conjugating};
    const Drawn died{"*", yellow, Occupant::naturalDeath};
    const Drawn lysed{"\xEE", white, Occupant::lysed};
    struct Case {
        const char* what;
        std::vector<std::pair<int, Drawn>> cells;
        std::string braille;
        std::string digits;
    };
    // Braille's dots: 1, 2, 3 and 7 down the left column, 4, 5, 6 and 8 down the right.
    const Case cases[] = {
        {"nothing", {}, "0 70", "32 70"},
        {"one", {{0, normal}}, "1 70", "49 70"},
        {"a corner each", {{1, resistant}, {6, normal}}, "72 e0", "50 e0"},
        {"most are resistant", {{0, normal}, {2, resistant}, {7, resistant}}, "131 e0", "51 e0"},
        {"a pair", {{4, conjugating}, {5, conjugating}, {3, normal}}, "52 c0", "51 c0"},
        {"all eight",
         {{0, normal},
          {1, normal},
          {2, normal},
          {3, normal},
          {4, normal},
          {5, normal},
          {6, resistant},
          {7, resistant}},
         "255 70",
         "56 70"},
        {"the dead beside the living", {{0, died}, {1, lysed}, {5, resistant}}, "32 e0", "49 e0"},
        {"only the dead", {{0, died}, {3, lysed}, {7, lysed}}, "145 50", "238 50"},
        {"a natural death", {{6, died}}, "64 80", "42 80"},
        {"a blank in a bacterium's pen", {{0, Drawn{" ", yellow}}}, "0 70", "32 70"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellText(dotsOf(c.cells, true)), c.braille) << c.what << ", braille";
        EXPECT_EQ(cellText(dotsOf(c.cells, false)), c.digits) << c.what << ", digits";
    }
}

TEST(CompactWorld, TheDotsViewFramesTheWholeWorldAndSaysWhatItLoses) {
    DrawnConsole world;
    draw(world, 1, 1, {"o", white, Occupant::living});
    draw(world, 49, 80, {"o", yellow, Occupant::living});
    world.put(50, 1, std::string(80, ' '), {brightWhite, red});
    world.put(50, 1, "<F1> a/biotic", {brightWhite, red});
    for (const bool braille : {true, false}) {
        const Canvas view = world.dots(braille);
        ASSERT_EQ(view.rows(), dotsRows);
        const Cell first = view.at(dotBlock.top, dotBlock.left);
        const Cell last = view.at(dotBlock.top + dotBlock.rows - 1, dotBlock.left + 39);
        EXPECT_EQ(cellText(first), braille ? "1 70" : "49 70");
        EXPECT_EQ(cellText(last), braille ? "8 e0" : "49 e0") << "world row 49 is in the block";
        EXPECT_EQ(view.at(dotBlock.top - 1, dotBlock.left - 1).code, 218);
        EXPECT_EQ(view.at(dotBlock.top + dotBlock.rows, dotBlock.left + 40).code, 217);
        const std::vector<std::string> lines = textLines(view);
        EXPECT_NE(lines[17].find("resistant"), std::string::npos) << lines[17];
        std::string note;
        for (int row = 19; row < 23; ++row) {
            note += lines[static_cast<std::size_t>(row)];
        }
        EXPECT_NE(note.find("Lost here"), std::string::npos) << note;
        EXPECT_EQ(lines.back().substr(0, 13), "<F1> a/biotic");
        EXPECT_EQ(cellText(view.at(24, 80)), "32 f4");
    }
}

// A colony run from a seed: the regimen started, Esc at a later tick, the world as it was drawn.
struct SeededRun {
    Parameters params;
    Colony colony = makeColony();
    RunState state;
    Xoshiro256 random;
    DrawnConsole console;

    SeededRun(std::uint64_t seed, int regimenTick, int escTick)
        : console(RunScript{seed, escTick, {regimenTick}}) {
        applyDefaults(params, colony);
        params.mutationOdds = 8;
        Run run{params, colony, state, random, console};
        runColony(run);
    }
};

// What the full view shows: the cells of the world by what their glyph and colour tell.
struct Census {
    int normal = 0;
    int resistant = 0;
    int conjugating = 0;
    int naturalDeaths = 0;
    int lysed = 0;
    int living() const { return normal + resistant + conjugating; }
};

Census censusOf(const Canvas& world) {
    Census census;
    for (int row = 1; row <= worldRows; ++row) {
        for (int column = 1; column <= worldColumns; ++column) {
            const Cell cell = world.at(row, column);
            switch (cell.code) {
                case 'o':
                case '0':
                case 233:
                case '8':
                    ++(cell.fg == yellow ? census.resistant : census.normal);
                    break;
                case 2:
                    ++census.conjugating;
                    break;
                case '*':
                    ++census.naturalDeaths;
                    break;
                case 238:
                    ++census.lysed;
                    break;
                default:
                    break;
            }
        }
    }
    return census;
}

// The resistant share of the colony's living entries that are not conjugating.
double resistantShare(const Colony& colony, int births) {
    int resistant = 0;
    int all = 0;
    for (int i = 1; i <= births; ++i) {
        const Bacterium& b = colony[static_cast<std::size_t>(i)];
        if (b.position > 0) {
            ++all;
            resistant += isResistant(b.genome) ? 1 : 0;
        }
    }
    return static_cast<double>(resistant) / all;
}

TEST(CompactWorld, AColonysCompactFramesCountItsLivingByKindAndNeverItsDead) {
    const SeededRun seeded(20261225, 2400, 2600);
    const Census census = censusOf(seeded.console.screen());
    ASSERT_GT(census.normal, 10);
    ASSERT_GT(census.resistant, 10);
    ASSERT_GT(census.naturalDeaths, 0);
    ASSERT_GT(census.lysed, 0);
    const double share = resistantShare(seeded.colony, seeded.state.births);

    // Half blocks: every half is one cell of the world.
    for (const CompactStyle style : {CompactStyle::halfBlocks, CompactStyle::halfBlocksDarkUnder}) {
        std::map<std::uint8_t, int> halves;
        const Canvas compact = seeded.console.compact(style);
        for (int row = 1; row < compactRows; ++row) {
            for (int column = 1; column <= Canvas::columns; ++column) {
                const Cell cell = compact.at(row, column);
                const bool upper = cell.code == 223 || cell.code == 219;
                const bool lower = cell.code == 220 || cell.code == 219;
                ++halves[upper ? cell.fg : cell.bg];
                ++halves[lower && cell.code != 223 ? cell.fg : cell.bg];
            }
        }
        // On eight colours a bright lower half under a bright upper one shows in its base colour.
        const auto either = [&](std::uint8_t colour) {
            return halves[colour] + (style == CompactStyle::halfBlocks ? 0 : halves[colour & 7]);
        };
        const int shownNormal = halves[white];
        const int shownResistant = either(yellow);
        const int shownConjugating = either(lightRed);
        EXPECT_EQ(shownNormal, census.normal) << static_cast<int>(style);
        EXPECT_EQ(shownResistant, census.resistant) << static_cast<int>(style);
        EXPECT_EQ(shownConjugating, census.conjugating) << static_cast<int>(style);
        EXPECT_EQ(halves[darkGrey], census.naturalDeaths) << static_cast<int>(style);
        EXPECT_EQ(halves[magenta], census.lysed) << static_cast<int>(style);
        EXPECT_NEAR(static_cast<double>(shownResistant) / (shownNormal + shownResistant), share,
                    0.05)
            << "the colony's resistant share";
    }

    // Dots: every living cell a dot, and the resistant share within what the characters that
    // mix both kinds can hide.
    std::map<std::uint8_t, int> dots;
    int living = 0;
    int mixed = 0;
    const Canvas braille = seeded.console.dots(true);
    const Canvas digits = seeded.console.dots(false);
    for (int row = dotBlock.top; row < dotBlock.top + dotBlock.rows; ++row) {
        for (int column = dotBlock.left; column < dotBlock.left + dotBlock.columns; ++column) {
            const Cell cell = braille.at(row, column);
            dots[cell.fg] += std::popcount(cell.code);
            const Cell digit = digits.at(row, column);
            if (digit.code >= '1' && digit.code <= '8') {
                living += digit.code - '0';
                mixed += std::popcount(cell.code) - 1;
                EXPECT_EQ(digit.fg, cell.fg);
            }
        }
    }
    EXPECT_EQ(living, census.living());
    EXPECT_EQ(dots[white] + dots[yellow] + dots[lightRed], census.living());
    EXPECT_LE(std::abs(dots[yellow] - census.resistant), mixed);
    EXPECT_LE(dots[darkGrey] + dots[magenta], census.naturalDeaths + census.lysed);
    EXPECT_GT(dots[darkGrey] + dots[magenta], 0) << "the dead where none lives";
}

// What a glyph of the bug-world stands for in the full view.
Occupant shownBy(const Cell& cell) {
    switch (cell.code) {
        case 'o':
        case '0':
        case 233:
        case '8':
            return Occupant::living;
        case 2:
            return Occupant::conjugating;
        case '*':
            return Occupant::naturalDeath;
        case 238:
            return Occupant::lysed;
        default:
            return Occupant::none;
    }
}

// The views read the world's cells as the run drew them, so that they show what the full view
// shows: not the colony, which forgets where its dead lie, and which still holds a bacterium in
// a cell that another one blanked on leaving it.
TEST(CompactWorld, TheViewsSeeEachCellOfTheWorldAsTheFullViewShowsIt) {
    const SeededRun seeded(20261225, 2400, 2600);
    const Canvas& screen = seeded.console.screen();
    std::string differ;
    for (int row = 1; row <= worldRows; ++row) {
        for (int column = 1; column <= worldColumns; ++column) {
            const WorldCell seen = seeded.console.cells().at(row, column);
            const Cell shown = screen.at(row, column);
            const Occupant what = shownBy(shown);
            const bool colourTold = what == Occupant::living || what == Occupant::conjugating;
            if (seen.occupant != what || (colourTold && seen.colour != shown.fg)) {
                differ += " " + std::to_string(row) + "," + std::to_string(column);
            }
        }
    }
    EXPECT_EQ(differ, "");
}

}  // namespace
}  // namespace selva
