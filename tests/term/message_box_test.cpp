/*
 * Draws a message box on a canvas and checks it in two views: textRows reads the characters, and
 * penRows turns each cell's colours into a letter. The title bar is blank, so only its colours
 * prove that it is there. Cells around the box are checked last, to show that drawing leaves them
 * alone.
 */
#include "term/message_box.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selva {
namespace {

// Rows 9 to 16, trailing blanks dropped.
std::vector<std::string> textRows(const Canvas& canvas) {
    const std::vector<std::string> lines = textLines(canvas);
    std::vector<std::string> rows;
    // Lines count from 0 and canvas rows from 1, so 8 to 15 are rows 9 to 16: the box's six rows
    // and one on either side.
    for (std::size_t i = 8; i < 16; ++i) {
        std::string line = lines[i];
        // On a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
    }
    return rows;
}

// Colours of columns 20 to 60 of rows 10 to 15: t title bar, b body, k button.
std::vector<std::string> penRows(const Canvas& canvas) {
    std::vector<std::string> rows;
    for (int row = 10; row <= 15; ++row) {
        std::string pens;
        for (int column = 20; column <= 60; ++column) {
            const Cell cell = canvas.at(row, column);
            const bool whiteOnBlue = cell.fg == 15 && cell.bg == 1;
            const bool blackOnWhite = cell.fg == 0 && cell.bg == 7;
            // Title bar and button are both white on blue, so the row tells them apart. A ? marks
            // any other pair of colours.
            pens += whiteOnBlue ? (row == 10 ? 't' : 'k') : blackOnWhite ? 'b' : '?';
        }
        rows.push_back(pens);
    }
    return rows;
}

TEST(MessageBox, BirthsLimitBoxIsCentredWithAnEmptyTitleBarAndAnOkButton) {
    Canvas canvas(25);
    canvas.put(1, 1, "left from the run", 7, 0);
    drawMessageBox(canvas, "Total births cannot exceed 20,000");

    // The message is 33 wide; three blanks and a border on each side make 41. That leaves 39 of
    // the 80 columns, 19 on the left and 20 on the right.
    const std::string indent(19, ' ');
    EXPECT_EQ(textRows(canvas), (std::vector<std::string>{
                                    "",
                                    "",
                                    indent + "│                                       │",
                                    indent + "│   Total births cannot exceed 20,000   │",
                                    indent + "│                                       │",
                                    indent + "│                  OK                   │",
                                    indent + "└───────────────────────────────────────┘",
                                    "",
                                }));
    EXPECT_EQ(penRows(canvas), (std::vector<std::string>{
                                   "ttttttttttttttttttttttttttttttttttttttttt",
                                   "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                   "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                   "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                   "bbbbbbbbbbbbbbbbbbkkkkbbbbbbbbbbbbbbbbbbb",
                                   "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                               }));
    // Only the box is drawn over what was there.
    EXPECT_EQ(textLines(canvas)[0].substr(0, 17), "left from the run");
    EXPECT_EQ(canvas.at(10, 19), Cell{});
    EXPECT_EQ(canvas.at(10, 61), Cell{});
}

}  // namespace
}  // namespace selva
