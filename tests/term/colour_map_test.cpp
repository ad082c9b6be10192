#include "term/colour_map.hpp"

#include <gtest/gtest.h>

#include "ui/toolkit/chart_control.hpp"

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

TEST(ColourMap, AHalfBlockOnABrightBackgroundFillsItsCellOnEightColours) {
    struct Case {
        Cell cell;
        Cell on8;
    };
    const Case cases[] = {
        {{0xDF, 10, 14}, {0xDB, 10, 0}}, {{0xDC, 14, 10}, {0xDB, 14, 0}},
        {{0xDF, 10, 0}, {0xDF, 10, 0}},  // on black: the half shows
        {{0xDC, 10, 2}, {0xDC, 10, 2}},  // a dim background shows as it is
        {{'A', 0, 15}, {'A', 0, 15}},    // only half blocks
    };
    for (const Case& c : cases) {
        for (const int colours : {16, 256}) {
            EXPECT_EQ(shownCell(c.cell, colours), c.cell) << colours;
        }
        EXPECT_EQ(shownCell(c.cell, 8), c.on8)
            << int{c.cell.code} << " " << int{c.cell.fg} << " on " << int{c.cell.bg};
    }
}

// A chart of crossing lines in bright colours, as a run's chart is: on 8 colours every cell
// shows only the legend's colours, the axes' and black.
TEST(ColourMap, AChartOnEightColoursShowsOnlyItsLegendsColours) {
    Chart chart;
    for (int i = 0; i <= 20; ++i) {
        chart.x.push_back(i);
    }
    const auto wave = [](int phase) {
        std::vector<double> v;
        for (int i = 0; i <= 20; ++i) {
            v.push_back((i * 7 + phase) % 11);
        }
        return v;
    };
    chart.series = {{"A", 10, false, wave(0)}, {"R", 14, false, wave(4)}, {"L", 11, true, wave(8)}};
    chart.marker = 5;
    Canvas canvas(25);
    drawChart(canvas, {0, 0, 12, 60}, chart);
    const std::vector<int> allowed{0, 7, 10, 11, 13, 14};
    const auto shows = [&](int colour) {
        return std::find(allowed.begin(), allowed.end(), colour) != allowed.end();
    };
    int shared = 0;
    for (int row = 1; row <= 12; ++row) {
        for (int column = 1; column <= 60; ++column) {
            const Cell& drawn = canvas.at(row, column);
            shared += drawn.bg != 0 ? 1 : 0;
            const Cell cell = shownCell(drawn, 8);
            // Bold makes the text colour bright; the background stays its base colour.
            EXPECT_TRUE(shows(cell.fg) && shows(cell.bg & 7))
                << "row " << row << " column " << column << ": " << int{cell.fg} << " on "
                << int{cell.bg};
        }
    }
    EXPECT_GT(shared, 0) << "lines that share cells";
}

}  // namespace
}  // namespace selva
