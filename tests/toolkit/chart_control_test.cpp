/*
 * Pins what drawChart puts on a canvas, as whole pictures in text and as single cells with their
 * colours. A test builds a chart, often through a helper, and hands it to Drawn, which draws it at
 * once; the test then compares Drawn's text or looks into its canvas. In these pictures the legend
 * has the top row, the axis and its labels the bottom ones, and each row between holds two
 * half-block positions. The text carries no colours, so which line covers which is checked on the
 * cells.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/cp437.hpp"
#include "ui/toolkit/chart_control.hpp"

namespace selva {
namespace {

using Lines = std::vector<std::string>;

// The chart is drawn once, in the constructor, so a later change to it, such as turning logScale
// on, needs a new Drawn. The canvas has 25 rows whatever the area, and text() reads the area
// alone.
struct Drawn {
    Canvas canvas{25};
    Rect area;

    // At the screen's top left corner: cell (r, c) of the chart is the canvas's (r + 1, c + 1).
    Drawn(const Chart& chart, int height, int width) : area{0, 0, height, width} {
        drawChart(canvas, area, chart);
    }
    // Each row as UTF-8, without the blanks at its end.
    Lines text() const {
        // Background colours are lost here. Where two lines share a cell, the text has only the
        // half block of the one in the text colour: {0xDF, 10, 14} reads as ▀, and the line in the
        // lower half goes unseen.
        Lines out;
        for (int r = 1; r <= area.height; ++r) {
            std::string line;
            for (int c = 1; c <= area.width; ++c) {
                cp437::appendUtf8(line, cp437::toUnicode(canvas.at(r, c).code));
            }
            // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the row
            // becomes an empty string and still counts as a row. Searching bytes is enough, as no
            // byte of a longer UTF-8 character equals a blank.
            out.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
        }
        return out;
    }
};

// The times 0 to n - 1: seconds(11) ends at 10.
std::vector<double> seconds(int n) {
    std::vector<double> x;
    for (int i = 0; i < n; ++i) {
        x.push_back(i);
    }
    return x;
}

// Alive and Resistant use the left axis, Level the right one. The order matters, as an earlier
// line is drawn over a later one. An empty level still leaves its series, and so the right axis,
// in the chart; a test that wants neither pops the last series.
Chart colony(std::vector<double> x, std::vector<double> alive, std::vector<double> resistant,
             std::vector<double> level) {
    Chart chart;
    chart.x = std::move(x);
    chart.series = {{"Alive", 10, false, std::move(alive)},
                    {"Resistant", 14, false, std::move(resistant)},
                    {"Level", 11, true, std::move(level)}};
    chart.leftTitle = "N";
    chart.rightTitle = "L";
    chart.xTitle = "s";
    return chart;
}

// Doubling, a regimen from second 5, and a resistant share that grows through it.
Chart knownRun() {
    Chart c = colony(seconds(11), {1, 2, 4, 8, 16, 32, 60, 50, 30, 20, 25},
                     {0, 0, 0, 0, 1, 2, 4, 8, 10, 12, 20},
                     {0, 0, 0, 0, 0, 500, 1000, 900, 800, 700, 600});
    c.marker = 5;
    c.markerName = "F1";
    return c;
}

// 32000 ticks sampled every 5: a colony that grows to the births limit's size.
Chart longRun() {
    // One sample for each second from 0 to 6400, so 6401 points have to share a few dozen columns.
    std::vector<double> x, alive, resistant, level;
    for (int t = 0; t <= 32000; t += 5) {
        x.push_back(t / 5.0);
        // The doubling meets its cap near tick 21430, about second 4286; from there the line is
        // flat.
        alive.push_back(std::min(20000.0, std::pow(2, t / 1500.0)));
        resistant.push_back(t > 20000 ? t - 20000 : 0);
        // Ticks 7500 up to 12000 are seconds 1500 to 2400, so the level steps up exactly at the
        // marker.
        level.push_back(t >= 7500 && t < 12000 ? 9000 : 0);
    }
    Chart c = colony(x, alive, resistant, level);
    c.marker = 1500;
    c.markerName = "F1";
    return c;
}

TEST(ChartControl, DrawsKnownSeriesOnALinearAndALogAxis) {
    // Ten rows leave seven for the plot, which makes 14 halves, 0 to 13 from the bottom. Alive
    // ends at 25 on an axis to 60: 25 / 60 * 13 = 5.4, so half 5, the upper half of row 6. Across,
    // second 5 of 10 is column 8 + 30 * 5 / 10 = 23, where the marker stands.
    Chart chart = knownRun();
    EXPECT_EQ(Drawn(chart, 10, 44).text(), (Lines{
                                               "N   ■ Alive  ■ Resistant  ■ Level  │ F1    L",
                                               "    60┤               │ ▄██▄▄▄        ├1000",
                                               "      │               │▄█  ▀█▄█▄▄▄    │",
                                               "    40┤               ▄█     ▀█▄ ▀▀▀█▄│",
                                               "      │              ▄█        ▀█▄    ├500",
                                               "    20┤            ▄█▀│          ▀██▀▀│",
                                               "      │       ▄▄▄█▀▀█ │   ▄▄▄▄▄▄█▀▀▀  │",
                                               "     0┤▄▄▄▄█▀▀▀▄▄▄▄▄▄▄▄█▀▀▀           ├0",
                                               "      └┬──────────────┬──────────────┬┘",
                                               "       0              5             10     s",
                                           }));
    // Now the left axis spans two decades, 1 to 100. Alive's peak of 60 is log10(60) / 2 * 13 =
    // 11.6, so half 12, the lower half of row 2. The level's peak takes the upper half of the same
    // cell and so is missing from the text.
    chart.logScale = true;
    EXPECT_EQ(Drawn(chart, 10, 44).text(), (Lines{
                                               "N   ■ Alive  ■ Resistant  ■ Level  │ F1    L",
                                               "   100┤               │ ▄▄▄▄▄▄        ├1000",
                                               "      │              ▄▄█▀  ▀▀▀█▄▄▄    │",
                                               "      │           ▄▄█▀▄█        ▀█▄█▀▀│",
                                               "    10┤        ▄▄█▀  ▄█    ▄▄█▀▀▀▀▀▀  ├500",
                                               "      │     ▄▄█▀    ▄█│ ▄▄█▀          │",
                                               "      │  ▄▄█▀       █▄▄█▀             │",
                                               "     1┤▄█▀▄▄▄▄▄▄▄▄▄▄█▀│               ├0",
                                               "      └┬──────────────┬──────────────┬┘",
                                               "       0              5             10     s",
                                           }))
        << "resistant shows from its first bacterium; the level keeps its linear axis";
}

// Without points there is no range to scale to, so both value axes and the time axis run from 0 to
// 1.
TEST(ChartControl, AnEmptySeriesShowsItsAxesAndSaysSo) {
    EXPECT_EQ(Drawn(colony({}, {}, {}, {}), 7, 40).text(),
              (Lines{
                  "N    ■ Alive  ■ Resistant  ■ Level     L",
                  "     1┤                           ├1",
                  "      │                           │",
                  "      │          No data          │",
                  "     0┤                           ├0",
                  "      └┬─────────────────────────┬┘",
                  "       0                         1     s",
              }));
}

// A single time spans nothing, so the time axis runs from 0 to 1 as it does without data, and the
// point goes to the first plot column. Resistant and level are both 0 and want the same half.
TEST(ChartControl, ASinglePointStandsAtTheStart) {
    const Drawn drawn(colony({0}, {1}, {0}, {0}), 7, 40);
    EXPECT_EQ(drawn.text(), (Lines{
                                "N    ■ Alive  ■ Resistant  ■ Level     L",
                                "     1┤▀                          ├1",
                                "      │                           │",
                                "      │                           │",
                                "     0┤▄                          ├0",
                                "      └┬─────────────────────────┬┘",
                                "       0                         1     s",
                            }));
    // Each line in its legend's colour; resistant, listed before the level, is drawn over it.
    EXPECT_EQ(drawn.canvas.at(1, 6), (Cell{0xFE, 10, 0}));
    EXPECT_EQ(drawn.canvas.at(1, 15), (Cell{0xFE, 14, 0}));
    EXPECT_EQ(drawn.canvas.at(2, 8), (Cell{0xDF, 10, 0}));
    EXPECT_EQ(drawn.canvas.at(5, 8), (Cell{0xDC, 14, 0}));
}

// Zero has no logarithm, so none of these values can be placed, and the axis falls back to a
// single decade, 1 to 10.
TEST(ChartControl, ZerosOnALogAxisDrawNothing) {
    Chart chart = colony(seconds(5), {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {});
    // Without Level the plot reaches the area's right edge and the last label stands in the last
    // column, which leaves the title no room there.
    chart.series.pop_back();
    chart.logScale = true;
    EXPECT_EQ(Drawn(chart, 7, 40).text(), (Lines{
                                              "N         ■ Alive  ■ Resistant",
                                              "    10┤",
                                              "      │",
                                              "      │",
                                              "     1┤",
                                              "      └┬───────────────┬───────────────┬",
                                              "s      0               2               4",
                                          }))
        << "no right axis without a line on it; the title moves left of the last label";
}

// Every tick keeps its label: the x title takes the right end of the labels' row, or its left
// end, or else a row of its own from the plot.
TEST(ChartControl, TheXTitleNeverHidesALabel) {
    // The labels 0 and 4 stand in columns 8 and 40 of 46. On the right, "second" would fill 41 to
    // 46 and touch the 4; on the left it fills 1 to 6 and a blank remains. "seconds" would run
    // into a label at either end, so it gets its own row, and the plot gives one up.
    struct Case {
        const char* title;
        Lines bottom;  // the chart's last three rows
    };
    const Case cases[] = {
        {"s",
         {"     0┤▄▄█▀▀▀▀▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄├0", "      └┬───────────────┬───────────────┬┘",
          "       0               2               4     s"}},
        {"second",
         {"     0┤▄▄█▀▀▀▀▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄├0", "      └┬───────────────┬───────────────┬┘",
          "second 0               2               4"}},
        {"seconds",
         {"      └┬───────────────┬───────────────┬┘", "       0               2               4",
          "                                       seconds"}},
    };
    for (const Case& c : cases) {
        Chart chart = colony(seconds(5), {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
        chart.xTitle = c.title;
        const Lines text = Drawn(chart, 7, 46).text();
        EXPECT_EQ(Lines(text.end() - 3, text.end()), c.bottom) << c.title;
    }
}

// About 139 samples fall on each of the 47 plot columns. The level's 9000 is measured against the
// right axis's 10000, so it stands near the top, while the resistant's final 12000 is only 60% of
// the left axis.
TEST(ChartControl, AVeryLongRunFitsItsWidth) {
    EXPECT_EQ(Drawn(longRun(), 10, 60).text(),
              (Lines{
                  "N           ■ Alive  ■ Resistant  ■ Level  │ F1            L",
                  " 20000┤           ▄▄▄▄▄▄▄            ▄█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀├10000",
                  " 15000┤           █     █            █                │",
                  "      │           █     █           █▀              ▄▄│",
                  " 10000┤           █     █          ▄█           ▄▄█▀▀ ├5000",
                  "      │           █     █         ▄█       ▄▄▄█▀▀     │",
                  "  5000┤           █     █      ▄▄█▀    ▄▄█▀▀          │",
                  "     0┤▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█▀▀▀▄▄▄▄▄█▀▀▄▄▄▄▄▄▄▄▄▄▄▄▄▄├0",
                  "      └┬─────────────┬──────────────┬─────────────┬───┘",
                  "       0           2000           4000          6000       s",
              }));
}

// The series listed first is the text colour of a shared cell, whichever half it holds, so that
// a terminal that cannot show a bright background can still show that one whole.
TEST(ChartControl, TwoLinesShareACellOneAboveTheOther) {
    const ChartSeries high{"A", 10, false, {1, 1}};
    const ChartSeries low{"B", 14, false, {0, 0}};
    Chart chart;
    chart.x = {0, 1};
    chart.series = {high, low};
    // Four rows leave one for the plot, so the values 1 and 0 are the two halves of the same
    // cells.
    const Drawn first(chart, 4, 12);
    EXPECT_EQ(first.canvas.at(2, 8), (Cell{0xDF, 10, 14}));
    EXPECT_EQ(first.canvas.at(2, 9), (Cell{0xDF, 10, 14}));
    chart.series = {low, high};
    EXPECT_EQ(Drawn(chart, 4, 12).canvas.at(2, 8), (Cell{0xDC, 14, 10}));
}

// Where two lines run through the same points, the one listed first shows.
TEST(ChartControl, TheFirstListedLineShowsWhereLinesMeet) {
    // B reaches A's value at x = 1, column 8 + 4 / 2 = 10. From there both lines want the same
    // half, and A's colour has to win it.
    Chart chart;
    chart.x = {0, 1, 2};
    chart.series = {{"A", 10, false, {2, 2, 2}}, {"B", 14, false, {0, 2, 2}}};
    const Drawn drawn(chart, 4, 12);
    for (int column = 8; column <= 12; ++column) {
        EXPECT_EQ(drawn.canvas.at(2, column).fg, 10) << column;
    }
}

// A colony taken over by the resistant: where the two lines share a cell, on either axis, the
// cell shows the mark of both, named once in the legend after the later line.
TEST(ChartControl, AMeetingMarksTheCellsTwoLinesShare) {
    // Five plot rows make halves 0 to 9. At second 6, 40 and 39 of 60 both round to half 6 and
    // share a cell; at second 5, 38 and 36 fall on halves 6 and 5, which lie in different rows, so
    // no mark stands there yet.
    Chart chart = colony(seconds(7), {10, 20, 40, 60, 40, 38, 40}, {0, 0, 1, 4, 30, 36, 39}, {});
    chart.series.pop_back();
    // The 0 is the place of Alive in chart.series, so this relies on colony's order.
    chart.series[1].meeting = ChartMeeting{.with = 0, .name = "Both"};
    // A second meeting of the same name, as a chart of several points has.
    chart.series.push_back(chart.series[1]);
    // The copy keeps its meeting but has neither name nor values: it must add no line and no
    // legend entry, and "Both" must still be listed once.
    chart.series.back().name = "";
    chart.series.back().values = {};
    const Drawn linear(chart, 8, 40);
    EXPECT_EQ(linear.text(), (Lines{
                                 "N     ■ Alive  ■ Resistant  ≡ Both",
                                 "    60┤             ▄▄█▀█▄▄",
                                 "    40┤          ▄▄█▀     ▀█▄▄▄▄▄▄▄▄≡≡≡≡",
                                 "      │      ▄▄█▀▀        ▄█▀▀▀▀▀▀▀▀▀",
                                 "    20┤▄▄█▀▀▀▀          ▄█▀",
                                 "     0┤▄▄▄▄▄▄▄▄▄▄▄▄▄█▀▀▀▀",
                                 "      └┬──────────┬─────────┬──────────┬",
                                 "s      0          2         4          6",
                             }));
    EXPECT_EQ(linear.canvas.at(3, 39), (Cell{0xF0, 15, 0}));
    EXPECT_EQ(linear.canvas.at(1, 29), (Cell{0xF0, 15, 0})) << "the mark in the legend";
    // At second 4, 40 and 30 of 100 both round to half 7 on this axis, so the mark is already
    // there.
    chart.logScale = true;
    EXPECT_EQ(Drawn(chart, 8, 40).text(), (Lines{
                                              "N     ■ Alive  ■ Resistant  ≡ Both",
                                              "   100┤             ▄▄▄▄▄▄▄",
                                              "      │  ▄▄▄▄▄▄█▀▀▀▀▀     ≡≡≡≡≡≡≡≡≡≡≡≡≡≡",
                                              "    10┤▀▀▀              ▄█▀",
                                              "      │             ▄▄█▀▀",
                                              "     1┤           ▄█▀",
                                              "      └┬──────────┬─────────┬──────────┬",
                                              "s      0          2         4          6",
                                          }))
        << "on the log axis the lines meet sooner";
}

// Two series' means with their intervals over three categories, the second series a column to
// the right of the first.
Chart whiskered() {
    Chart chart;
    // These only place the categories in order; the names below stand under the axis instead of
    // the numbers.
    chart.x = {0, 1, 2};
    chart.xLabels = {"short", "spaced doses", "base regimen"};
    chart.leftTitle = "extinct %";
    chart.xTitle = "label";
    // After the values come the intervals' lower ends, their upper ends, whether to shade them as
    // a band, and the mark that stands at each value.
    chart.series = {{"odds=10", 10, false, {20, 50, 90}, {10, 30, 70}, {35, 70, 98}, false, 0xFE},
                    {"odds=100", 14, false, {10, 40, 60}, {5, 20, 45}, {25, 60, 75}, false, 'o'}};
    return chart;
}

// The last category's tick is in column 43, and the two marks stand a column to either side of it,
// in 42 and 44. There, the first series has 90 with an interval from 70 to 98: its mark is in row
// 3, the whisker's ends in rows 4 and 2.
TEST(ChartControl, WhiskersStandBesideEachOtherOverLabelledCategories) {
    const Drawn drawn(whiskered(), 12, 50);
    EXPECT_EQ(drawn.text(), (Lines{
                                "extinct %     ■ odds=10  o odds=100",
                                "   100┤                                  ┬",
                                "      │                              ▄▄▄█■",
                                "      │                    ┬     ▄▄█▀▀   ┴ ┬",
                                "      │                    │▄┬█▀▀▀       ▄▄o",
                                "    50┤                ▄▄▄█■▀│ ▄▄▄▄▄█▀▀▀▀▀ ┴",
                                "      │      ┬     ▄▄█▀▀ ▄▄│█o▀▀",
                                "      │      │▄┬█▀▀▀▄▄█▀▀▀ ┴ │",
                                "      │      ■▀o█▀▀▀         ┴",
                                "     0┤        ┴",
                                "      └───────┬─────────────┬─────────────┬───────",
                                "label       short     spaced doses  base regimen",
                            }));
    EXPECT_EQ(drawn.canvas.at(2, 42), (Cell{0xC2, 10, 0})) << "a whisker in its line's colour";
    EXPECT_EQ(drawn.canvas.at(5, 44), (Cell{'o', 14, 0}));

    // The title moved to the left end so that the last label keeps its place; where it cannot,
    // it takes a row of its own.
    Chart crowded = whiskered();
    // The first label begins in column 13 and the last one ends in column 48, so 14 letters fit on
    // neither side.
    crowded.xTitle = "a longer title";
    const Lines text = Drawn(crowded, 12, 50).text();
    EXPECT_EQ(Lines(text.end() - 2, text.end()),
              (Lines{"            short     spaced doses  base regimen",
                     "                                    a longer title"}));
}

// The flag after the upper ends turns whiskers into a band. Its shade takes the line's colour less
// 8, so 10 gives 2 and 14 gives 6, and the lines are drawn over it.
TEST(ChartControl, ABandShadesBehindItsLineInTheDimColour) {
    Chart chart;
    chart.x = seconds(9);
    chart.leftTitle = "Bacteria";
    chart.xTitle = "s";
    chart.series = {{"Alive",
                     10,
                     false,
                     {1, 3, 6, 10, 14, 12, 8, 6, 5},
                     {0, 1, 3, 6, 9, 7, 3, 2, 1},
                     {2, 5, 9, 14, 19, 17, 13, 10, 9},
                     true},
                    {"Resistant",
                     14,
                     false,
                     {0, 0, 1, 1, 2, 3, 4, 5, 5},
                     {0, 0, 0, 0, 1, 1, 2, 2, 3},
                     {0, 1, 2, 3, 4, 5, 6, 8, 7},
                     true}};
    const Drawn drawn(chart, 10, 40);
    EXPECT_EQ(drawn.text(), (Lines{
                                "Bacteria  ■ Alive  ■ Resistant",
                                "    20┤                ░░░",
                                "    15┤             ░░░░░░░░░░",
                                "      │          ░░░▄▄█▀▀█▄▄▄░░░░░",
                                "    10┤        ░░▄█▀▀░░░░░░░▀█▄░░░░░░░░░",
                                "      │     ░░▄▄█▀░░░░    ░░░░▀▀▀█▄▄▄▄░░",
                                "     5┤ ░▄▄▄█▀▀░░░░░░░░░░▄▄▄▄█▀▀▀▀▀▀▀▀▀▀",
                                "     0┤▀▀▀▄▄▄█▀▀▀▀▀▀▀▀▀▀▀▀░░░░░░░░░░░░░░",
                                "      └┬───────────────────┬────────────",
                                "       0                   5           s",
                            }));
    // Column 24 is second 4, where alive's interval reaches 19 of 20, in the top row. Column 20 is
    // second 3: the resistant band ends at 3 there, while alive's starts at 6, one row higher, so
    // the two do not overlap.
    EXPECT_EQ(drawn.canvas.at(2, 24), (Cell{0xB0, 2, 0}));
    EXPECT_EQ(drawn.canvas.at(7, 20), (Cell{0xB0, 6, 0})) << "the resistant band below alive's";
}

// On the log axis, an interval's end below 1 stands at the axis's foot; a value there is not drawn.
TEST(ChartControl, AnIntervalBelowTheLogAxisReachesItsFoot) {
    Chart chart;
    chart.x = {0, 1};
    chart.xLabels = {"a", "b"};
    chart.logScale = true;
    // At the first point 0.5 gets no mark, yet its whisker runs from the foot, for -3, up to 4. At
    // the second, 50 and the upper end 90 both fall in the top row, where the mark hides the
    // whisker's end.
    chart.series = {{"", 10, false, {0.5, 50}, {-3, 2}, {4, 90}, false, 0xFE}};
    EXPECT_EQ(Drawn(chart, 7, 30).text(), (Lines{
                                              "",
                                              "   100┤                 ■",
                                              "    10┤                 │",
                                              "      │      ┬          │",
                                              "     1┤      ┴          ┴",
                                              "      └──────┬──────────┬─────",
                                              "             a          b",
                                          }))
        << "a series with no name has no legend entry";
}

}  // namespace
}  // namespace selva
