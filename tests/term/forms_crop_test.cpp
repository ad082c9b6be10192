#include "term/forms_crop.hpp"

#include <gtest/gtest.h>

#include <string>

namespace selva {
namespace {

std::string spanText(std::optional<RowSpan> span) {
    return span ? std::to_string(span->first) + ".." + std::to_string(span->last) : "none";
}

TEST(FormsCrop, RowsInUseAreThoseWithAnythingDrawn) {
    Canvas canvas(25);
    EXPECT_EQ(spanText(rowsInUse(canvas)), "none");
    canvas.put(4, 10, "x", 7, 0);
    canvas.put(21, 80, "y", 7, 0);
    EXPECT_EQ(spanText(rowsInUse(canvas)), "4..21");
    // A blank on a background of its own is drawn, as a form's empty row is.
    canvas.put(2, 1, " ", 7, 1);
    EXPECT_EQ(spanText(rowsInUse(canvas)), "2..21");
    canvas.put(25, 1, " ", 0, 0);
    EXPECT_EQ(spanText(rowsInUse(canvas)), "2..25");
}

TEST(FormsCrop, TheWindowHoldsWhatIsDrawnAndMovesAsLittleAsItCan) {
    struct Case {
        std::optional<RowSpan> used;
        int terminalRows;
        int previousFirst;
        std::string shown;
    };
    const Case cases[] = {
        // Tall enough: the whole screen, whatever is drawn.
        {RowSpan{1, 25}, 25, 1, "1..25"},
        {RowSpan{3, 20}, 40, 7, "1..25"},
        // The main window, the Genes and the intro on 80 x 24 and smaller.
        {RowSpan{4, 21}, 24, 1, "1..24"},
        {RowSpan{2, 23}, 22, 2, "2..23"},
        {RowSpan{3, 23}, 22, 2, "2..23"},
        {RowSpan{4, 21}, 18, 3, "4..21"},
        {RowSpan{4, 21}, 18, 5, "4..21"},
        // A drop-down list hanging to the last row moves the window down, and it stays there
        // once the list is closed, since the form still fits.
        {RowSpan{4, 25}, 24, 1, "2..25"},
        {RowSpan{4, 21}, 24, 2, "2..25"},
        // Nothing drawn: the window stays.
        {std::nullopt, 20, 3, "3..22"},
        // A window past the screen's end comes back inside it.
        {RowSpan{4, 21}, 24, 9, "2..25"},
        {RowSpan{4, 21}, 24, -3, "1..24"},
        // Too tall for the terminal: the chart, a form on a smaller one, no rows at all.
        {RowSpan{1, 25}, 24, 1, "none"},
        {RowSpan{2, 23}, 21, 2, "none"},
        {std::nullopt, 0, 1, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spanText(cropRows(c.used, 25, c.terminalRows, c.previousFirst)), c.shown)
            << spanText(c.used) << " on " << c.terminalRows << " rows from row " << c.previousFirst;
    }
}

TEST(FormsCrop, TheUsualWindowIsCentredOnTheRowsTheFormsUse) {
    const std::pair<int, int> cases[] = {{24, 1}, {23, 2}, {22, 2}, {20, 3}, {10, 8}, {30, 1}};
    for (const auto& [terminalRows, first] : cases) {
        EXPECT_EQ(usualCropFirst(25, terminalRows), first) << terminalRows << " rows";
    }
}

TEST(FormsCrop, TheMessageNamesTheRowsOfEveryFormOrOfWhatIsDrawn) {
    EXPECT_EQ(formsRowsNeeded(std::nullopt), 22);
    EXPECT_EQ(formsRowsNeeded(RowSpan{4, 21}), 22);
    EXPECT_EQ(formsRowsNeeded(RowSpan{1, 25}), 25);
}

TEST(FormsCrop, CroppedRowsKeepTheirCells) {
    Canvas canvas(25);
    canvas.put(2, 1, "top", 14, 1);
    canvas.put(23, 78, "end", 0, 7);
    canvas.put(24, 1, "cut", 7, 0);
    const Canvas part = canvasRows(canvas, RowSpan{2, 23});
    ASSERT_EQ(part.rows(), 22);
    EXPECT_EQ(textLines(part).front().substr(0, 3), "top");
    EXPECT_EQ(colourLines(part).front().substr(0, 2), "e1");
    EXPECT_EQ(textLines(part).back().substr(77), "end");
    EXPECT_EQ(colourLines(part).back().substr(154), "070707");
}

}  // namespace
}  // namespace selva
