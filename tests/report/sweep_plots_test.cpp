/*
 * Builds sweep tallies in memory, asks measurePlot and coursePlots for charts of them, and
 * compares lines, gaps and intervals with figures worked out by hand. tallyOf numbers the points
 * and hands their runs to PointTally::add; twoColumns is the grid several tests start from. A
 * request that cannot be drawn must throw SweepError, in the listed cases with the text given
 * there.
 */
#include "report/sweep_plots.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "experiment/sweep_error.hpp"

namespace selva {
namespace {

using Names = std::vector<std::string>;

// A tally as a report keeps it, point by point: the values of its columns and the ends of its
// runs, one of them extinct for every 1 in extinct.
struct Point {
    Names values;
    std::vector<int> extinct;  // 1 for an extinct run, 0 for one that reached the last tick
};

// Points are numbered from 1 in the order given, as number is raised before it serves as the key.
// Tests that erase or name a point by number depend on that.
SweepTally tallyOf(const Names& columns, const std::vector<Point>& points) {
    SweepTally tally;
    tally.keyNames = columns;
    std::int64_t number = 0;
    for (const Point& p : points) {
        PointTally& point = tally.points[++number];
        point.values = p.values;
        for (const int e : p.extinct) {
            // Extinct runs end at tick 100 with 0 alive, the others at tick 500 with 10, so means
            // follow from the flags: {1, 0} has a mean tick of (100 + 500) / 2 = 300 and {0, 0} a
            // mean of 10 alive.
            point.add({.end = e == 1 ? 0u : 2u, .tick = e == 1 ? 100 : 500, .alive = 10 * (1 - e)});
        }
        tally.runsFound += point.runs;
    }
    return tally;
}

// doseCount 1 to 3 against mutationOdds 10 and 100, in the grid's order.
SweepTally twoColumns() {
    return tallyOf({"doseCount", "mutationOdds"}, {{{"1", "10"}, {0, 0, 1}},
                                                   {{"1", "100"}, {0, 0}},
                                                   {{"2", "10"}, {1, 1, 0}},
                                                   {{"2", "100"}, {1, 0}},
                                                   {{"3", "10"}, {1, 1, 1}},
                                                   {{"3", "100"}, {1, 1}}});
}

TEST(MeasurePlot, ALinePerValueOfTheOtherColumnWithItsIntervals) {
    const MeasurePlot plot = measurePlot(twoColumns(), {"share_extinct", "doseCount", {}});
    EXPECT_EQ(plot.by, "doseCount");
    EXPECT_EQ(plot.xValues, (Names{"1", "2", "3"}));
    EXPECT_EQ(plot.lineName, "mutationOdds");
    ASSERT_EQ(plot.lines.size(), 2u);
    EXPECT_EQ(plot.lines[0].value, "10");
    EXPECT_EQ(plot.lines[1].value, "100");
    // Extinct runs over runs: 1 of 3, 2 of 3 and 3 of 3 at mutationOdds 10 (points 1, 3, 5), then
    // 0 of 2, 1 of 2 and 2 of 2 at 100 (points 2, 4, 6). Shares of 0 and 1 need an interval too,
    // one that still contains the share.
    const double shares[2][3] = {{1.0 / 3, 2.0 / 3, 1}, {0, 0.5, 1}};
    for (std::size_t line = 0; line < 2; ++line) {
        ASSERT_EQ(plot.lines[line].points.size(), 3u);
        for (std::size_t x = 0; x < 3; ++x) {
            const std::optional<Figure>& f = plot.lines[line].points[x];
            ASSERT_TRUE(f && f->value && f->interval) << line << ", " << x;
            EXPECT_DOUBLE_EQ(*f->value, shares[line][x]) << line << ", " << x;
            EXPECT_LE(f->interval->low, *f->value);
            EXPECT_GE(f->interval->high, *f->value);
        }
    }
    // Wilson's interval for 1 of 3.
    EXPECT_NEAR(plot.lines[0].points[0]->interval->low, 0.0614919, 1e-6);
    EXPECT_NEAR(plot.lines[0].points[0]->interval->high, 0.7923404, 1e-6);

    // With mutationOdds along x, doseCount gives three lines of two points. lines[2].points[0] is
    // point 5, where all three runs died out: its mean is a real 0, not a gap.
    const MeasurePlot other = measurePlot(twoColumns(), {"mean_alive", "mutationOdds", {}});
    EXPECT_EQ(other.xValues, (Names{"10", "100"}));
    EXPECT_EQ(other.lineName, "doseCount");
    ASSERT_EQ(other.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(*other.lines[0].points[1]->value, 10) << "doseCount 1 at mutationOdds 100";
    EXPECT_EQ(other.lines[2].points[0]->value, 0.0);
}

TEST(MeasurePlot, OneVariedColumnIsTheDefaultAndAHeldOneLeavesTheOther) {
    // doseCount is 2 throughout, so label is the only column that can be the default. The empty
    // label is a value like the others and keeps its place on the axis.
    const SweepTally one =
        tallyOf({"label", "doseCount"},
                {{{"short", "2"}, {1, 0}}, {{"spaced", "2"}, {0, 0}}, {{"", "2"}, {1}}});
    const MeasurePlot labelled = measurePlot(one, {"share_extinct", {}, {}});
    EXPECT_EQ(labelled.by, "label");
    EXPECT_EQ(labelled.xValues, (Names{"short", "spaced", ""}));
    ASSERT_EQ(labelled.lines.size(), 1u);
    EXPECT_EQ(labelled.lineName, "");
    EXPECT_FALSE(labelled.lines[0].points[2]->interval) << "one run";

    // Holding mutationOdds at 100 leaves points 2, 4 and 6, which differ in doseCount alone, hence
    // one unnamed line. Its middle is point 4.
    const MeasurePlot held =
        measurePlot(twoColumns(), {"mean_tick", "doseCount", {"mutationOdds=100"}});
    EXPECT_EQ(held.lineName, "");
    EXPECT_EQ(held.fixed, Names{"mutationOdds=100"});
    ASSERT_EQ(held.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(*held.lines[0].points[1]->value, 300);
}

TEST(MeasurePlot, APointNotYetRunLeavesAGap) {
    SweepTally tally = twoColumns();
    // Point 4 is doseCount 2 at mutationOdds 100. Point 3 still has doseCount 2, so that value
    // stays on the axis and the line keeps an empty slot there; without the slot doseCount 3 would
    // be drawn in the place of 2.
    tally.points.erase(4);
    const MeasurePlot plot = measurePlot(tally, {"share_extinct", "doseCount", {}});
    ASSERT_EQ(plot.lines.size(), 2u);
    EXPECT_TRUE(plot.lines[1].points[0]);
    EXPECT_FALSE(plot.lines[1].points[1]);
    EXPECT_TRUE(plot.lines[1].points[2]);
}

TEST(MeasurePlot, RefusesWhatItCannotDrawSayingWhatThereIs) {
    // Not a full grid: peakLevel 6 occurs only with doseCount 1, so holding doseCount=2 and
    // peakLevel=6 matches no point although each value exists.
    const SweepTally three =
        tallyOf({"doseCount", "mutationOdds", "peakLevel"}, {{{"1", "10", "5"}, {0}},
                                                             {{"1", "10", "6"}, {0}},
                                                             {{"1", "100", "5"}, {0}},
                                                             {{"2", "10", "5"}, {1}}});
    // Points 1 and 3 agree in every column, so nothing could tell them apart on a chart, and label
    // is empty throughout, so it does not vary.
    const SweepTally twins =
        tallyOf({"label", "doseCount"}, {{{"", "1"}, {0}}, {{"", "2"}, {1}}, {{"", "1"}, {1}}});
    const std::tuple<const SweepTally*, MeasureChoice, std::string> cases[] = {
        {&three,
         {"share_extinc", {}, {}},
         "no measure \"share_extinc\"; did you mean share_extinct"},
        {&three,
         {"mean_tick", "doseCunt", {}},
         "--by doseCunt: the sweep has no column \"doseCunt\"; did you mean doseCount?"},
        {&three,
         {"mean_tick", "seed", {}},
         "--by seed: the sweep has no column \"seed\"; its columns are doseCount, mutationOdds "
         "and peakLevel"},
        {&three,
         {"extinct", {}, {}},
         "no measure \"extinct\"; did you mean share_extinct, median_extinction_tick or "
         "runs_extinct?"},
        {&three,
         {"mean_tick", {}, {}},
         "the sweep varies doseCount, mutationOdds and peakLevel: choose the one along the x axis "
         "with --by NAME"},
        {&three,
         {"mean_tick", "doseCount", {}},
         "also varies mutationOdds and peakLevel: hold all but one with --at NAME=VALUE; "
         "mutationOdds is \"10\" and \"100\"; peakLevel is \"5\" and \"6\""},
        {&three,
         {"mean_tick", "doseCount", {"peakLevel=7"}},
         "--at peakLevel=7: no point has peakLevel = \"7\"; its values: \"5\" and \"6\""},
        {&three, {"mean_tick", "doseCount", {"peakLevel"}}, "--at \"peakLevel\" is not NAME=VALUE"},
        {&three,
         {"mean_tick", "doseCount", {"doseCount=1"}},
         "--by doseCount is also held by --at"},
        {&three,
         {"mean_tick", "peakLevel", {"peakLevel=5", "mutationOdds=10"}},
         "--by peakLevel is also held by --at"},
        {&three,
         {"mean_tick", "mutationOdds", {"doseCount=2", "peakLevel=6"}},
         "no point of the sweep has doseCount=2 and peakLevel=6 together"},
        {&twins,
         {"mean_tick", "label", {}},
         "--by label: label does not vary; every point has label = \"\"; it varies doseCount"},
        {&twins,
         {"mean_tick", {}, {}},
         "points 1 and 3 have the same values (label = \"\", doseCount = \"1\"): named points "
         "without labels; give them labels to chart them"},
    };
    for (const auto& [tally, choice, message] : cases) {
        SCOPED_TRACE(message);
        try {
            measurePlot(*tally, choice);
            ADD_FAILURE() << "not refused";
        } catch (const SweepError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // What is left here lacks doseCount 2 at mutationOdds 100, and an absent combination is no
    // reason to refuse.
    EXPECT_NO_THROW(measurePlot(three, {"mean_tick", "doseCount", {"peakLevel=5"}}));
}

TEST(CoursePlot, TheMeansAndBandsOfThePointsAskedFor) {
    SweepTally tally = twoColumns();
    tally.series = true;
    tally.interval = 10;
    TimeCourse& course = tally.points.at(2).course;
    // Two runs one after the other, each starting again at tick 0, as addSample takes no run
    // number. At tick 10 they have 3 and 5 alive, 1 and 3 resistant: means 4 and 2.
    for (const auto& [tick, alive, resistant] :
         std::vector<std::tuple<int, int, int>>{{0, 1, 0}, {10, 3, 1}, {0, 1, 0}, {10, 5, 3}}) {
        course.addSample(10, tick, alive, resistant);
    }
    // Only the second run goes on to tick 20. No addExtinction was called for the first, so it is
    // absent there and does not count as a zero.
    course.addSample(10, 20, 9, 9);
    course.finish(10, 20);
    const std::vector<CoursePlot> plots = coursePlots("exp.out", tally, {2});
    ASSERT_EQ(plots.size(), 1u);
    const CoursePlot& plot = plots[0];
    EXPECT_EQ(plot.point, 2);
    EXPECT_EQ(plot.values, (Names{"doseCount=1", "mutationOdds=100"}));
    EXPECT_EQ(plot.ticks, (std::vector<std::int64_t>{0, 10, 20}));
    ASSERT_EQ(plot.alive.size(), 3u);
    EXPECT_DOUBLE_EQ(*plot.alive[1].value, 4);
    EXPECT_EQ(plot.alive[1].runs, 2);
    // 4 -+ t(0.975, 1) sd / sqrt(2), sd = sqrt(2)
    EXPECT_NEAR(plot.alive[1].interval->high, 4 + 12.706204736174707, 1e-9);
    EXPECT_DOUBLE_EQ(*plot.resistant[1].value, 2);
    EXPECT_EQ(plot.alive[2].runs, 1);
    EXPECT_FALSE(plot.alive[2].interval) << "one run left";

    EXPECT_EQ(coursePlots("exp.out", tally, {}).size(), 6u) << "every point";
    const std::pair<std::int64_t, std::string> refusals[] = {
        {7, "exp.out has no point 7: its points are 1 to 6"},
        {0, "exp.out has no point 0"},
    };
    for (const auto& [point, message] : refusals) {
        try {
            coursePlots("exp.out", tally, {point});
            ADD_FAILURE() << point;
        } catch (const SweepError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    // A tally without series is refused even for point 1, which exists.
    tally.series = false;
    EXPECT_THROW(coursePlots("exp.out", tally, {1}), SweepError);
}

}  // namespace
}  // namespace selva
