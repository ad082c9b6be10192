#include "term/colour_map.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

TEST(ColourMap, SixteenColoursSwapRedBlueAndCyanBrown) {
    // PC colour number -> curses colour number.
    const short curses[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int colours : {16, 256}) {
        for (int pc = 0; pc < 16; ++pc) {
            const auto c = static_cast<std::uint8_t>(pc);
            EXPECT_EQ(cursesColour(c, c, colours), (CursesColour{curses[pc], curses[pc], false}))
                << "PC " << pc << " with " << colours << " colours";
        }
    }
}

TEST(ColourMap, EightColoursShowBrightTextInBoldAndBrightBackgroundsAsTheirBase) {
    struct Case {
        int fg;
        int bg;
        CursesColour shown;
    };
    const Case cases[] = {
        {7, 0, {7, 0, false}},   // the bug-world
        {15, 4, {7, 1, true}},   // status text
        {14, 4, {3, 1, true}},   // status numbers
        {11, 4, {6, 1, true}},   // seconds after an overrun
        {12, 0, {1, 0, true}},   // conjugation
        {1, 14, {4, 3, false}},  // bright background: base colour, no bold
        {8, 8, {0, 0, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cursesColour(static_cast<std::uint8_t>(c.fg), static_cast<std::uint8_t>(c.bg), 8),
                  c.shown)
            << c.fg << " on " << c.bg;
    }
}

}  // namespace
}  // namespace selva
