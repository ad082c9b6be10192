#include <curses.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "term/curses_output.hpp"

namespace selva {
namespace {

// Curses on a terminal that is never looked at: its screen is read back from stdscr.
class OffscreenCurses : public testing::Test {
  protected:
    void SetUp() override {
        output_ = std::fopen("/dev/null", "w");
        input_ = std::fopen("/dev/null", "r");
        ASSERT_NE(output_, nullptr);
        ASSERT_NE(input_, nullptr);
        screen_ = newterm("xterm", output_, input_);
        ASSERT_NE(screen_, nullptr);
    }
    void TearDown() override {
        if (screen_ != nullptr) {
            endwin();
            delscreen(screen_);
        }
        std::fclose(output_);
        std::fclose(input_);
    }

    // Row y of the terminal (0-based), from column x, count cells.
    static std::string shown(int y, int x, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += static_cast<char>(mvwinch(stdscr, y, x + i) & A_CHARTEXT);
        }
        return text;
    }

  private:
    std::FILE* output_ = nullptr;
    std::FILE* input_ = nullptr;
    SCREEN* screen_ = nullptr;
};

// The size can change before the program reads the resize and invalidates the screen: the same
// canvas is then drawn whole at its new place, and nothing is left at the old one.
TEST_F(OffscreenCurses, ACanvasWhoseOriginMovesIsDrawnWholeAtItsNewPlace) {
    struct Case {
        int columns;
        int rows;
    };
    const Case resizes[] = {{80, 40}, {80, 27}, {100, 30}, {84, 33}};
    Canvas canvas(25);
    canvas.put(1, 1, "first", 7, 0);
    canvas.put(25, 76, "last", 7, 0);
    for (const Case& to : resizes) {
        resizeterm(30, 80);
        CursesOutput screen(false);
        screen.present(canvas);
        ASSERT_EQ(shown(2, 0, 5), "first");
        resizeterm(to.rows, to.columns);
        screen.present(canvas);
        const int top = (to.rows - 25) / 2;
        const int left = (to.columns - 80) / 2;
        const std::string size = std::to_string(to.columns) + " x " + std::to_string(to.rows);
        EXPECT_EQ(shown(top, left, 5), "first") << size;
        EXPECT_EQ(shown(top + 24, left + 75, 4), "last") << size;
        if (top != 2 || left != 0) {
            EXPECT_EQ(shown(2, 0, 5), "     ") << size;
        }
    }
}

}  // namespace
}  // namespace selva
