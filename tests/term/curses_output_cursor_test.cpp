/*
 * Checks that cursorShown accepts a zero-based position only inside the 25 by 80 canvas: the four
 * corners and a middle cell pass, one step past each edge fails, and an absent position shows no
 * cursor.
 */
#include <gtest/gtest.h>

#include "term/curses_output.hpp"

namespace selva {
namespace {

TEST(CursesOutputCursor, ShowsOnEveryCellOfTheCanvasUpToItsEdgesAndNowhereElse) {
    const Canvas canvas(25);
    struct Case {
        int row;
        int column;
        bool shown;
    };
    const Case cases[] = {
        {0, 0, true},   {0, 79, true},  {24, 0, true},  {24, 79, true}, {12, 40, true},
        {-1, 0, false}, {0, -1, false}, {25, 0, false}, {0, 80, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cursorShown(canvas, CursorAt{c.row, c.column}), c.shown)
            << c.row << ", " << c.column;
    }
    EXPECT_FALSE(cursorShown(canvas, std::nullopt));
}

}  // namespace
}  // namespace selva
