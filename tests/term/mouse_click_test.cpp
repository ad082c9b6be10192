#include "term/mouse_click.hpp"

#include <gtest/gtest.h>

#include <string>

#include "term/event_text.hpp"

namespace selva {
namespace {

constexpr TerminalSize forms{80, 25};

TEST(MouseClick, TerminalCellsBecomeCellsOfTheCentredScreen) {
    struct Case {
        TerminalSize have;
        int y;
        int x;
        std::string click;
    };
    const Case cases[] = {
        {{80, 25}, 0, 0, "mouse 0,0 released"},
        {{80, 25}, 24, 79, "mouse 24,79 released"},
        {{80, 25}, 5, 10, "mouse 5,10 released"},
        // 80 x 50: rows 12 to 36 hold the screen.
        {{80, 50}, 12, 0, "mouse 0,0 released"},
        {{80, 50}, 36, 79, "mouse 24,79 released"},
        {{80, 50}, 11, 40, "none"},
        {{80, 50}, 37, 40, "none"},
        // 100 x 60: rows 17 to 41, columns 10 to 89.
        {{100, 60}, 17, 10, "mouse 0,0 released"},
        {{100, 60}, 22, 20, "mouse 5,10 released"},
        {{100, 60}, 41, 89, "mouse 24,79 released"},
        {{100, 60}, 20, 9, "none"},
        {{100, 60}, 20, 90, "none"},
        // One spare row or column goes below and to the right.
        {{81, 26}, 0, 0, "mouse 0,0 released"},
        {{81, 26}, 25, 80, "none"},
        {{83, 27}, 1, 1, "mouse 0,0 released"},
        // Too small: the screen is not shown, so nothing on it can be clicked.
        {{80, 20}, 5, 10, "none"},
        {{79, 25}, 5, 10, "none"},
    };
    for (const Case& c : cases) {
        const std::optional<MouseClick> click =
            clickOn(forms, c.have, RawMouse{c.y, c.x, false, true});
        EXPECT_EQ(click ? clickText(*click) : "none", c.click)
            << c.have.columns << " x " << c.have.rows << " at y " << c.y << ", x " << c.x;
    }
}

TEST(MouseClick, ACroppedScreenCountsTheRowsAboveIt) {
    // Rows 2 to 25 of the forms screen (1 to 24 from 0) on 80 x 24, and rows 3 to 22 centred on
    // 100 x 20.
    EXPECT_EQ(clickOn({80, 24}, {80, 24}, RawMouse{0, 5, false, true}, 1),
              (MouseClick{1, 5, true}));
    EXPECT_EQ(clickOn({80, 24}, {80, 24}, RawMouse{23, 79, false, true}, 1),
              (MouseClick{24, 79, true}));
    EXPECT_EQ(clickOn({80, 20}, {100, 20}, RawMouse{0, 10, false, true}, 2),
              (MouseClick{2, 0, true}));
    EXPECT_FALSE(clickOn({80, 20}, {100, 20}, RawMouse{5, 9, false, true}, 2));
}

TEST(MouseClick, APressIsNotARelease) {
    const std::optional<MouseClick> click = clickOn(forms, {80, 50}, RawMouse{20, 30, true, false});
    ASSERT_TRUE(click);
    EXPECT_EQ(*click, (MouseClick{8, 30, false}));
}

}  // namespace
}  // namespace selva
