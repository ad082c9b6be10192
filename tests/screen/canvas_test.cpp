/*
 * Checks a Canvas mainly through its two dumps: textLines, a UTF-8 line for each row, and
 * colourLines, two hex digits for each cell with the foreground first. Rows and columns of the
 * canvas count from 1, but the dumps are indexed from 0.
 */
#include "screen/canvas.hpp"

#include <gtest/gtest.h>

#include <string>

namespace selva {
namespace {

// On a line of spaces alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// line is erased.
std::string trimmed(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string repeat(const std::string& cell, int times) {
    std::string line;
    for (int i = 0; i < times; ++i) {
        line += cell;
    }
    return line;
}

std::string row(const Canvas& canvas, int r) {
    return trimmed(textLines(canvas)[static_cast<std::size_t>(r - 1)]);
}

TEST(Canvas, StartsBlankWhiteOnBlack) {
    const Canvas canvas;
    ASSERT_EQ(canvas.rows(), 25);
    const auto text = textLines(canvas);
    const auto colours = colourLines(canvas);
    ASSERT_EQ(text.size(), 25u);
    ASSERT_EQ(colours.size(), 25u);
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(text[i], std::string(80, ' '));
        EXPECT_EQ(colours[i].size(), 160u);
        EXPECT_EQ(colours[i].find_first_not_of("70"), std::string::npos);
    }
}

TEST(Canvas, PutIsClippedToTheCanvas) {
    struct Case {
        int row;
        int column;
        std::string text;
        int shownRow;
        std::string shown;
    };
    const Case cases[] = {
        {1, 1, "abc", 1, "abc"},
        {3, 5, "abc", 3, "    abc"},
        {25, 78, "abcd", 25, std::string(77, ' ') + "abc"},
        {1, 0, "abcd", 1, "bcd"},
        {1, -2, "abcd", 1, "d"},
        {1, -10, "abcd", 1, ""},
        {1, 81, "abcd", 1, ""},
        {0, 1, "abcd", 1, ""},
        {26, 1, "abcd", 25, ""},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        // Clipping goes cell by cell: abcd at column -2 covers columns -2 to 1, so only the d is
        // left.
        canvas.put(c.row, c.column, c.text, 7, 0);
        EXPECT_EQ(row(canvas, c.shownRow), c.shown) << "put at " << c.row << ", " << c.column;
        int touched = 0;
        for (int r = 1; r <= canvas.rows(); ++r) {
            // Counts the rows that hold text, to catch a clipped part turning up on another row.
            touched += row(canvas, r).empty() ? 0 : 1;
        }
        EXPECT_LE(touched, 1) << "put at " << c.row << ", " << c.column;
    }
}

TEST(Canvas, DumpsTextAsUtf8AndColoursAsHex) {
    Canvas canvas(50);
    canvas.put(50, 1, std::string(80, ' '), 15, 4);
    canvas.put(50, 1, "Alive: \xB3", 15, 4);
    // The text before this fills columns 1 to 8 and this one 10 to 13. Column 9 keeps the colours
    // of the blanks, hence 9 cells of f4, 4 of e4 and 67 of f4.
    canvas.put(50, 10, "  42", 14, 4);
    canvas.put(13, 40, "o", 7, 0);
    canvas.put(2, 1, "\xE9\xEE\x02", 12, 0);

    EXPECT_EQ(row(canvas, 2), "\u0398\u03B5\u263B");
    EXPECT_EQ(row(canvas, 13), std::string(39, ' ') + "o");
    EXPECT_EQ(row(canvas, 50), "Alive: \u2502   42");
    EXPECT_EQ(colourLines(canvas)[49], repeat("f4", 9) + repeat("e4", 4) + repeat("f4", 67));
    EXPECT_EQ(colourLines(canvas)[12], repeat("70", 80));
    EXPECT_EQ(colourLines(canvas)[1].substr(0, 8), "c0c0c070");
}

TEST(Canvas, ColoursKeepTheirFourBits) {
    Canvas canvas;
    // Only the low four bits stay: 0x1F becomes 15 and 0x24 becomes 4.
    canvas.put(1, 1, "x", 0x1F, 0x24);
    EXPECT_EQ(canvas.at(1, 1), (Cell{'x', 15, 4}));
}

TEST(Canvas, ResizeAndClearBlankEveryCell) {
    Canvas canvas;
    canvas.put(25, 1, "bottom", 15, 4);
    // Row 25 exists at both sizes, so the comparison shows that resize keeps no old text.
    canvas.resize(50);
    EXPECT_EQ(canvas, Canvas(50));
    canvas.put(50, 80, "x", 15, 4);
    EXPECT_EQ(canvas.at(50, 80), (Cell{'x', 15, 4}));
    // Blanks the cells but keeps the 50 rows.
    canvas.clear();
    EXPECT_EQ(canvas, Canvas(50));
    canvas.resize(25);
    EXPECT_EQ(canvas, Canvas(25));
}

}  // namespace
}  // namespace selva
