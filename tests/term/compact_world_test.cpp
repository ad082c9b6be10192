#include "term/compact_world.hpp"

#include <gtest/gtest.h>

#include <string>

namespace selva {
namespace {

constexpr std::uint8_t white = 7;
constexpr std::uint8_t red = 4;
constexpr std::uint8_t lightRed = 12;
constexpr std::uint8_t yellow = 14;
constexpr std::uint8_t brightWhite = 15;

// Code in decimal, then text colour and background as a hex digit each: {223, 14, 7} gives "223
// e7". Both colours must be below 16, as they index the digits unchecked.
std::string cellText(const Cell& cell) {
    constexpr std::string_view hex = "0123456789abcdef";
    return std::to_string(cell.code) + " " + hex[cell.fg] + hex[cell.bg];
}

// The one compact cell of a world holding these two cells one above the other.
Cell compactOf(const Cell& upper, const Cell& lower, CompactStyle style) {
    // An odd world row is the upper half and the even one after it the lower, so rows 7 and 8 meet
    // in compact row (7 + 1) / 2 = 4.
    Canvas world(50);
    world.set(7, 30, upper);
    world.set(8, 30, lower);
    return compactWorld(world, style).at(4, 30);
}

TEST(CompactWorld, EachHalfTakesTheColourOfWhatIsDrawnThere) {
    using enum CompactStyle;
    const Cell none{};
    const Cell normal{'o', white, 0};
    const Cell resistant{'o', yellow, 0};
    const Cell conjugating{2, lightRed, 0};
    const Cell stage2{233, yellow, 0};
    const Cell lysed{238, brightWhite, 0};
    // A blank written in a bacterium's pen is still nothing.
    const Cell emptied{' ', yellow, 0};
    const Cell redNormal{'o', red, 0};
    struct Case {
        Cell upper;
        Cell lower;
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
        {conjugating, lysed, halfBlocks, "223 cf"},
        // Eight colours: a bright colour goes in front; of two, the lower is darkened.
        {normal, none, halfBlocksDarkUnder, "223 70"},
        {resistant, normal, halfBlocksDarkUnder, "223 e7"},
        {normal, resistant, halfBlocksDarkUnder, "220 e7"},
        {redNormal, conjugating, halfBlocksDarkUnder, "220 c4"},
        {conjugating, resistant, halfBlocksDarkUnder, "223 c6"},
        {conjugating, conjugating, halfBlocksDarkUnder, "219 c0"},
        // Without half blocks the upper cell, or the lower where the upper is blank.
        {normal, resistant, glyphs, "111 70"},
        {emptied, resistant, glyphs, "111 e0"},
        {none, lysed, glyphs, "238 f0"},
        {none, none, glyphs, "32 70"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellText(compactOf(c.upper, c.lower, c.style)), c.shown)
            << cellText(c.upper) << " over " << cellText(c.lower) << ", style "
            << static_cast<int>(c.style);
    }
}

TEST(CompactWorld, TwentyFiveRowsOfWorldAndTheStatusLineWhole) {
    Canvas world(50);
    world.put(1, 1, "o", white, 0);
    world.put(2, 2, "o", yellow, 0);
    world.put(49, 80, "*", brightWhite, 0);
    world.put(50, 1, std::string(80, ' '), brightWhite, red);
    world.put(50, 1, "<F1> a/biotic", brightWhite, red);
    const Canvas compact = compactWorld(world, CompactStyle::halfBlocks);
    ASSERT_EQ(compact.rows(), compactRunSize.rows);
    EXPECT_EQ(cellText(compact.at(1, 1)), "223 70");
    EXPECT_EQ(cellText(compact.at(1, 2)), "220 e0");
    // World row 49 is the last one's upper half; the status line is not its lower one.
    EXPECT_EQ(cellText(compact.at(25, 80)), "223 f0");
    EXPECT_EQ(cellText(compact.at(25, 1)), "32 70");
    EXPECT_EQ(textLines(compact).back().substr(0, 13), "<F1> a/biotic");
    EXPECT_EQ(cellText(compact.at(26, 80)), "32 f4");
}

// A false first argument gives glyphs even with 256 colours. With true, 16 colours are enough for
// the plain half blocks, while 8 and 0 take the darkened kind.
TEST(CompactWorld, TheStyleFollowsTheTerminal) {
    EXPECT_EQ(compactStyleFor(true, 256), CompactStyle::halfBlocks);
    EXPECT_EQ(compactStyleFor(true, 16), CompactStyle::halfBlocks);
    EXPECT_EQ(compactStyleFor(true, 8), CompactStyle::halfBlocksDarkUnder);
    EXPECT_EQ(compactStyleFor(true, 0), CompactStyle::halfBlocksDarkUnder);
    EXPECT_EQ(compactStyleFor(false, 256), CompactStyle::glyphs);
}

}  // namespace
}  // namespace selva
