/*
 * Checks the charts that reportChart builds from a SweepTally, either a measure over a varied
 * parameter or time courses with bands, and the messages chartUsageProblem gives for options that
 * clash. The tallies are built in memory from grid() and samples added by hand, small enough for
 * the expected means to be worked out on paper. Points are numbered from 1, and a time chart's
 * lines follow the order in which points are asked for. NaN in a line's values or bounds marks a
 * gap.
 */
#include "report/report_chart.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "experiment/sweep_error.hpp"

namespace selva {
namespace {

// Two doses, two mutation odds; the last point not yet run. Extinct runs end at tick 100,
// the others at 500 with 10 alive.
SweepTally grid() {
    SweepTally tally;
    tally.keyNames = {"label", "doseCount", "mutationOdds"};
    // Values follow the order of keyNames, with an empty label first. Point 1 has one of two runs
    // extinct, point 2 none and point 3 both; doseCount 2 with mutationOdds 100 is the point left
    // out.
    const std::pair<std::vector<std::string>, std::vector<int>> points[] = {
        {{"", "1", "10"}, {0, 1}}, {{"", "1", "100"}, {0, 0}}, {{"", "2", "10"}, {1, 1}}};
    std::int64_t number = 0;
    for (const auto& [values, extinct] : points) {
        PointTally& point = tally.points[++number];
        point.values = values;
        for (const int e : extinct) {
            point.add({.end = e == 1 ? 0u : 2u, .tick = e == 1 ? 100 : 500, .alive = 10 * (1 - e)});
        }
    }
    return tally;
}

TEST(ReportChart, AShareInPercentOverLabelledValuesALinePerValueOfTheOther) {
    // The options are, in order, the measure or series, the parameter along the x axis, the values
    // held fixed, the points and, where given, the log scale.
    const ChartView view = reportChart("exp.out", grid(), {"share_extinct", "doseCount", {}, {}});
    const Chart& chart = view.chart;
    EXPECT_EQ(chart.leftTitle, "share_extinct %");
    EXPECT_EQ(chart.xTitle, "doseCount");
    // Labelled values stand at their positions 0 and 1, not at their own size; the labels carry
    // the doses.
    EXPECT_EQ(chart.x, (std::vector<double>{0, 1}));
    EXPECT_EQ(chart.xLabels, (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(chart.series.size(), 2u);
    EXPECT_EQ(chart.series[0].name, "mutationOdds=10");
    EXPECT_EQ(chart.series[1].name, "mutationOdds=100");
    EXPECT_NE(chart.series[0].colour, chart.series[1].colour);
    // The line for mutationOdds=10 joins point 1, 1 of 2 or 50 %, and point 3, 2 of 2 or 100 %.
    EXPECT_EQ(chart.series[0].values, (std::vector<double>{50, 100}));
    // For 1 of 2 the interval is centred on 50 with a half width of about 40.55, which leaves 9.45
    // at the low end.
    EXPECT_NEAR(chart.series[0].low[0], 9.4531, 1e-3) << "Wilson, 1 of 2, in percent";
    EXPECT_EQ(chart.series[1].values[0], 0);
    EXPECT_TRUE(std::isnan(chart.series[1].values[1])) << "no point yet: a gap";
    EXPECT_TRUE(std::isnan(chart.series[1].high[1]));
    EXPECT_EQ(view.summary, "exp.out: 2 runs a point; whiskers: 95 % Wilson interval");
    EXPECT_FALSE(chart.logScale);

    const ChartView held =
        reportChart("exp.out", grid(), {"mean_tick", "mutationOdds", {"doseCount=1"}, {}, true});
    EXPECT_EQ(held.chart.leftTitle, "mean_tick");
    ASSERT_EQ(held.chart.series.size(), 1u);
    EXPECT_EQ(held.chart.series[0].name, "") << "one line needs no legend";
    // Holding doseCount at 1 leaves points 1 and 2: ticks 100 and 500 average 300, and 500 twice
    // stays 500.
    EXPECT_EQ(held.chart.series[0].values, (std::vector<double>{300, 500}));
    EXPECT_TRUE(held.chart.logScale);
    EXPECT_EQ(held.summary,
              "exp.out at doseCount=1: 2 runs a point; whiskers: 95 % Student-t interval");
}

TEST(ReportChart, TimeCoursesInSecondsWithBands) {
    SweepTally tally = grid();
    tally.series = true;
    tally.interval = 50;
    for (const std::int64_t point : {1, 2}) {
        TimeCourse& course = tally.points.at(point).course;
        // Three runs give 1, 2 and 3 alive at tick 0, mean 2, and 4, 8 and 12 at tick 50, mean 8.
        // The resistant at tick 50 are 1, 2 and 3, mean 2.
        for (const int alive : {4, 8, 12}) {
            course.addSample(50, 0, alive / 4, 0);
            course.addSample(50, 50, alive, alive / 4);
        }
        // Point 1 is finished at tick 100, past its last sample at 50, which makes it the longer
        // of the two courses.
        course.finish(50, point == 1 ? 100 : 50);
    }
    const ChartView one = reportChart("exp.out", tally, {"series", {}, {}, {2}});
    // The samples at ticks 0 and 50 land at 0 and 10 seconds, so 5 ticks make a second.
    EXPECT_EQ(one.chart.x, (std::vector<double>{0, 10}));
    ASSERT_EQ(one.chart.series.size(), 3u);
    EXPECT_EQ(one.chart.series[2].name, "Runs");
    EXPECT_TRUE(one.chart.series[2].rightAxis);
    EXPECT_EQ(one.chart.series[2].values, (std::vector<double>{3, 3}));
    EXPECT_EQ(one.chart.series[0].name, "Alive");
    EXPECT_TRUE(one.chart.series[0].band);
    EXPECT_EQ(one.chart.series[0].values, (std::vector<double>{2, 8}));
    EXPECT_EQ(one.chart.series[1].values, (std::vector<double>{0, 2}));
    EXPECT_LT(one.chart.series[0].low[1], 8);
    EXPECT_EQ(one.summary,
              "exp.out, the mean of 3 runs, 95 % band, 3 runs at 10 s: point 2 (label=, "
              "doseCount=1, mutationOdds=100)");

    const ChartView two = reportChart("exp.out", tally, {"series", {}, {}, {2, 1}});
    EXPECT_EQ(two.chart.x, (std::vector<double>{0, 10, 20})) << "the longest point's samples";
    ASSERT_EQ(two.chart.series.size(), 4u);
    EXPECT_EQ(two.chart.series[2].name, "Alive 1");
    EXPECT_EQ(two.chart.series[3].name, "Res. 1");
    EXPECT_TRUE(std::isnan(two.chart.series[0].values[2])) << "point 2 ends sooner";
    for (const std::size_t alive : {0u, 2u}) {
        const std::optional<ChartMeeting>& meeting = two.chart.series[alive + 1].meeting;
        ASSERT_TRUE(meeting);
        EXPECT_EQ(meeting->with, alive) << "each point's resistant meets its own alive";
    }

    // With no point named, all three are drawn with two lines apiece, although point 3 has no
    // samples.
    EXPECT_EQ(reportChart("exp.out", tally, {"series", {}, {}, {}}).chart.series.size(), 6u)
        << "every point of a sweep of three, and no runs line for several";
    // The message matters as well as the type, so the error is caught by hand; ADD_FAILURE reports
    // a call that did not throw.
    try {
        reportChart("exp.out", tally, {"serie", {}, {}, {}});
        ADD_FAILURE() << "a misspelt chart";
    } catch (const SweepError& error) {
        EXPECT_EQ(std::string(error.what()), "no measure \"serie\"; did you mean series?");
    }
    try {
        reportChart("exp.out", tally, {"qqqqqqqq", {}, {}, {}});
        ADD_FAILURE() << "a chart of no name near any";
    } catch (const SweepError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("mean_alive"), std::string::npos) << what;
        EXPECT_TRUE(what.ends_with(", or series for the time courses")) << what;
    }
    tally.points[4] = tally.points[3];
    EXPECT_THROW(reportChart("exp.out", tally, {"series", {}, {}, {}}), SweepError)
        << "four points: which?";
}

// One tail run's t band would reach far past every run: a band needs 3 runs and a tenth of the
// start's, and stops at the highest mean, so that the axis is the means'.
TEST(ReportChart, ABandNeedsEnoughRunsAndStopsAtTheHighestMean) {
    SweepTally tally = grid();
    tally.series = true;
    tally.interval = 50;
    TimeCourse& course = tally.points.at(1).course;
    // Values 100 to 119 give the mean 109.5. Next come 0, 0 and 3000 with mean 1000, then 10 and
    // 30 with mean 20.
    for (int run = 0; run < 20; ++run) {
        course.addSample(50, 0, 100 + run, 0);
    }
    for (const int alive : {0, 0, 3000}) {
        course.addSample(50, 50, alive, 0);
    }
    course.addSample(50, 100, 10, 0);
    course.addSample(50, 100, 30, 0);
    course.finish(50, 100);
    const Chart chart = reportChart("exp.out", tally, {"series", {}, {}, {1}}).chart;
    const ChartSeries& alive = chart.series[0];
    EXPECT_EQ(alive.values, (std::vector<double>{109.5, 1000, 20}));
    EXPECT_LT(alive.high[0], 120) << "20 runs: their band";
    // The t band of 0, 0 and 3000 would reach about 5300, so the cut at 1000 shows. Three runs
    // also pass the tenth, which is 2 of 20.
    EXPECT_EQ(alive.high[1], 1000) << "3 runs: a band, cut at the highest mean";
    EXPECT_FALSE(std::isnan(alive.low[1]));
    // Two runs are a tenth of 20, so here it is the minimum of three that takes the band away.
    EXPECT_TRUE(std::isnan(alive.low[2]) && std::isnan(alive.high[2])) << "2 runs: a mean alone";

    PointTally& many = tally.points.at(2);
    // A tenth of 40 is 4, so the 3 runs left at tick 50 meet the minimum of three and still get no
    // band.
    for (int run = 0; run < 40; ++run) {
        many.course.addSample(50, 0, 100, 0);
        if (run < 3) {
            many.course.addSample(50, 50, 100 + run, 0);
        }
    }
    many.course.finish(50, 50);
    EXPECT_TRUE(
        std::isnan(reportChart("exp.out", tally, {"series", {}, {}, {2}}).chart.series[0].high[1]))
        << "3 of 40 runs are fewer than a tenth";
}

TEST(ReportChart, OptionsThatDoNotGoWithTheChartAskedFor) {
    const std::pair<ReportChartOptions, std::string> cases[] = {
        {{"series", "doseCount", {}, {}},
         "--by goes with the chart of a measure, not with --chart series"},
        {{"series", {}, {"doseCount=1"}, {}},
         "--at goes with the chart of a measure, not with --chart series"},
        {{"mean_tick", {}, {}, {1}}, "--point goes with --chart series"},
        {{"series", {}, {}, {1, 2, 3, 4}}, "--chart series shows at most 3 points, not 4"},
    };
    for (const auto& [options, message] : cases) {
        // An accepted set of options gives no message; value_or turns that into an empty string,
        // which then fails against the expected text.
        EXPECT_EQ(chartUsageProblem(options).value_or(""), message);
    }
    // Three points is the largest number allowed, and below it a held value may be empty, as in
    // "label=".
    EXPECT_FALSE(chartUsageProblem({"series", {}, {}, {1, 2, 3}}));
    EXPECT_FALSE(chartUsageProblem({"mean_tick", "doseCount", {"label="}, {}}));
}

}  // namespace
}  // namespace selva
