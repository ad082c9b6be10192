/*
 * Writes small sweep directories by hand, reads them back with tallySweep, and checks the figures,
 * table and CSV texts made from the tally. SummaryFixture::sweep lays down experiment.toml,
 * sweep.txt and runs.csv, after which a test may add series.csv or put shards in the place of
 * runs.csv. Other tests give tallySweep directories that break the format and expect a refusal.
 * The tests of the splitter, the median, the time course and the honest summary work in memory,
 * without a directory.
 */
#include "report/sweep_summary.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <tuple>

#include "experiment/sweep_columns.hpp"
#include "experiment/sweep_error.hpp"
#include "report/csv_fields.hpp"
#include "report/point_tally.hpp"
#include "report/summary_table.hpp"
#include "support/nearly_all_extinct.hpp"
#include "support/temp_directory.hpp"

namespace selva {
namespace {

// A sweep directory as a sweep leaves it, written by hand: the runs are chosen so that every
// figure can be worked out on paper.
struct SummaryFixture : ::testing::Test {
    testing::TempDirectory scratch{"selva-summary"};

    // Binary mode keeps a newline one byte on every platform, so the file holds just the bytes of
    // text. An existing file is replaced. The stream is a temporary, closed at the end of the
    // statement, before a tallySweep that follows can read the file.
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // Two points of the replicates each, so that runs 1 to replicates are at point 1.
    void sweep(const std::string& runs, std::int64_t replicates) {
        // A test may call sweep repeatedly: create_directory does not throw for a directory that
        // is there already, and the three files are written over, while others such as series.csv
        // stay. With 3 replicates, sweep.txt plans 6 runs, 4 to 6 of them at point 2.
        std::filesystem::create_directory("exp.out");
        write("exp.out/experiment.toml", "[vary]\ndoseCount = [1, 4]\n[run]\nreplicates = " +
                                             std::to_string(replicates) + "\n");
        write("exp.out/sweep.txt",
              "version=1\nseed=1\nruns=" + std::to_string(2 * replicates) + "\n");
        write("exp.out/runs.csv", runs);
    }

    // Sixteen columns; label and doseCount, between seed and end, tell the points apart. The text
    // ends with a newline, so rows can be appended straight away, and a test that needs one more
    // column first cuts that last character.
    static constexpr const char* header =
        "run,point,replicate,seed,label,doseCount,end,tick,births,alive,natural_deaths,"
        "antibiotic_deaths,doses,level,resistant,resistant_share\n";
};

TEST(CsvFields, QuotedFieldsComeUnquoted) {
    // Leftovers of an earlier line must not survive: the first call replaces four fields by five,
    // the second five by one. An empty line is one empty field, not none, and a quote left open
    // makes the split fail.
    std::vector<std::string> fields{"left", "over", "from", "before"};
    ASSERT_TRUE(splitCsvLine("1,\"a,b\",\"say \"\"hi\"\"\",,x", fields));
    EXPECT_EQ(fields, (std::vector<std::string>{"1", "a,b", "say \"hi\"", "", "x"}));
    ASSERT_TRUE(splitCsvLine("", fields));
    EXPECT_EQ(fields, std::vector<std::string>{""});
    EXPECT_FALSE(splitCsvLine("1,\"open", fields));
}

TEST(PointTallyMedian, OddAndEvenCountsAndRepeatedTicks) {
    // Ticks come unsorted as well. An odd count takes the middle tick; an even one halves the sum
    // of the two middle ones, so 1, 2, 9, 9 gives (2 + 9) / 2 = 5.5. Repeated ticks count each
    // time.
    const std::pair<std::vector<std::int64_t>, double> cases[] = {
        {{40}, 40}, {{10, 30}, 20}, {{30, 10, 20}, 20}, {{5, 5, 5, 9}, 5}, {{1, 2, 9, 9}, 5.5},
    };
    for (const auto& [ticks, median] : cases) {
        PointTally tally;
        for (std::int64_t tick : ticks) {
            tally.add({.end = 0, .tick = tick});
        }
        EXPECT_DOUBLE_EQ(tally.medianExtinctionTick(), median) << ticks.size() << " ticks";
    }
}

TEST(TimeCourse, AnExtinctRunStaysAtZeroAndOneAtTheBirthsLimitLeaves) {
    // Interval 10: run A dies out at tick 15, run B stops at the births limit at tick 20, run C
    // goes on to the horizon, 40.
    TimeCourse course;
    for (const auto& [tick, alive, resistant] :
         std::vector<std::tuple<int, int, int>>{{0, 1, 0}, {10, 3, 1}, {15, 0, 0}}) {
        course.addSample(10, tick, alive, resistant);
    }
    // This call is what sets run A apart from run B, which also stops sending samples: from tick
    // 20 on run A counts as 0 alive instead of leaving the mean. Tick 15 lies between two sampling
    // ticks and gets no entry of its own.
    course.addExtinction(10, 15);
    for (int tick : {0, 10, 20}) {
        course.addSample(10, tick, 5, 5);
    }
    for (int tick : {0, 10, 20, 30, 40}) {
        course.addSample(10, tick, 7, 1);
    }
    course.finish(10, 40);
    const auto& samples = course.samples();
    ASSERT_EQ(samples.size(), 5u);
    // Runs counted and their mean. Tick 10: (3 + 5 + 7) / 3 = 5. Tick 20: (0 + 5 + 7) / 3 = 4. At
    // 30 and 40 run B is gone: (0 + 7) / 2 = 3.5, with a variance of (12.25 + 12.25) / 1 = 24.5.
    const std::pair<std::int64_t, double> alive[] = {
        {3, 13.0 / 3}, {3, 5}, {3, 4}, {2, 3.5}, {2, 3.5}};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].alive.count(), alive[i].first) << "tick " << i * 10;
        EXPECT_DOUBLE_EQ(samples[i].alive.mean(), alive[i].second) << "tick " << i * 10;
    }
    EXPECT_DOUBLE_EQ(samples[3].resistant.mean(), 0.5);
    EXPECT_NEAR(samples[3].alive.standardDeviation(), std::sqrt(24.5), 1e-12);
}

TEST_F(SummaryFixture, FiguresOfAPointAndOneRunPointsHaveNoInterval) {
    // Births of 50, 70 and 90 have a mean of 70 and, dividing by n - 1, a standard deviation of
    // sqrt(800 / 2) = 20. The last row, short and without a newline, is passed over rather than
    // refused, so 4 runs are found of 6.
    sweep(std::string(header) +
              "1,1,1,9,\"short, sharp\",1,extinct,100,50,0,30,20,1,0,0,\n"
              "2,1,2,9,\"short, sharp\",1,extinct,300,70,0,40,30,1,0,0,\n"
              "3,1,3,9,\"short, sharp\",1,last-tick,32000,90,10,50,30,1,0,8,0.8\n"
              "4,2,1,9,long,4,esc,500,20,4,10,6,4,0,1,0.25\n"
              "5,2,2,9,long,4,esc,5",  // still being written
          3);
    const SweepTally tally = tallySweep("exp.out");
    EXPECT_EQ(tally.keyNames, (std::vector<std::string>{"label", "doseCount"}));
    EXPECT_EQ(tally.runsFound, 4);
    EXPECT_EQ(tally.runsPlanned, 6);
    ASSERT_EQ(tally.points.size(), 2u);
    const PointTally& first = tally.points.at(1);
    EXPECT_EQ(first.values, (std::vector<std::string>{"short, sharp", "1"}));

    TQuantiles t;
    const std::vector<Figure> figures = pointFigures(first, t);
    const auto figure = [&](const std::string& measure) {
        for (const Figure& f : figures) {
            if (f.measure == measure) {
                return f;
            }
        }
        ADD_FAILURE() << "no figure " << measure;
        return Figure{};
    };
    EXPECT_DOUBLE_EQ(*figure("share_extinct").value, 2.0 / 3);
    EXPECT_NEAR(figure("share_extinct").interval->low, 0.2076596, 1e-6);
    EXPECT_DOUBLE_EQ(*figure("share_last_tick").value, 1.0 / 3);
    EXPECT_DOUBLE_EQ(*figure("share_resistant_majority").value, 1.0 / 3);
    EXPECT_DOUBLE_EQ(*figure("mean_births").value, 70);
    EXPECT_DOUBLE_EQ(*figure("sd_births").value, 20);
    // mean 70 -+ t(0.975, 2) 20 / sqrt(3)
    EXPECT_NEAR(figure("mean_births").interval->low, 70 - 4.302652729749464 * 20 / std::sqrt(3.0),
                1e-9);
    // The two extinct runs have a blank resistant_share, so this mean rests on run 3 alone. One
    // value has a mean but neither an interval nor a standard deviation.
    const Figure share = figure("mean_resistant_share");
    EXPECT_EQ(share.runs, 1);  // the one run with any alive
    EXPECT_DOUBLE_EQ(*share.value, 0.8);
    EXPECT_FALSE(share.interval);
    EXPECT_FALSE(figure("sd_resistant_share").value);
    EXPECT_EQ(figure("median_extinction_tick").runs, 2);
    EXPECT_DOUBLE_EQ(*figure("median_extinction_tick").value, 200);

    for (const Figure& f : pointFigures(tally.points.at(2), t)) {
        EXPECT_FALSE(f.interval) << f.measure;
    }
    const std::string table = summaryTable(tally);
    EXPECT_NE(table.find("4 of 6 runs (the sweep is unfinished"), std::string::npos) << table;
    EXPECT_NE(table.find("* one run: no interval"), std::string::npos) << table;
    EXPECT_NE(table.find("short, sharp"), std::string::npos) << table;
}

TEST_F(SummaryFixture, SummaryCsvIsTidy) {
    sweep(std::string(header) + "1,1,1,9,\"a,b\",1,extinct,100,50,0,30,20,1,0,0,\n", 1);
    const std::string csv = summaryCsv(tallySweep("exp.out"));
    // One line per measure, with the label quoted again because of its comma. A figure that does
    // not exist is an empty field, not a 0: sd_tick of one run, or mean_resistant_share over 0
    // runs, whereas runs_esc is a true 0.
    EXPECT_TRUE(
        csv.starts_with("point,label,doseCount,measure,runs,value,low,high\n"
                        "1,\"a,b\",1,share_extinct,1,1,,\n"
                        "1,\"a,b\",1,share_births_limit,1,0,,\n"))
        << csv;
    EXPECT_NE(csv.find("\n1,\"a,b\",1,sd_tick,1,,,\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n1,\"a,b\",1,mean_resistant_share,0,,,\n"), std::string::npos) << csv;
    EXPECT_TRUE(
        csv.ends_with("\n1,\"a,b\",1,median_extinction_tick,1,100,,\n"
                      "1,\"a,b\",1,runs_extinct,1,1,,\n"
                      "1,\"a,b\",1,runs_births_limit,1,0,,\n"
                      "1,\"a,b\",1,runs_last_tick,1,0,,\n"
                      "1,\"a,b\",1,runs_esc,1,0,,\n"))
        << csv;
}

// Point 1: run 1 taken over at 300 and then extinct; runs 3 and 4 taken over and alive at the
// end, run 4 alone still resistant there; runs 2, 5 and 6 never, censored at their final ticks
// (the births limit at 400, beside run 3's takeover there; extinction; the last tick). Point 2:
// one run, never taken over.
TEST_F(SummaryFixture, TimeToTakeoverCountsRunsNeverTakenOverAsCensored) {
    // The header's newline is cut off so that resistant_majority_tick can follow as a seventeenth
    // column; a blank field in it stands for a run never taken over.
    sweep(std::string(header, std::strlen(header) - 1) +
              ",resistant_majority_tick\n"
              "1,1,1,9,a,1,extinct,500,50,0,30,20,1,0,0,,300\n"
              "2,1,2,9,a,1,births-limit,400,50,20,30,0,1,0,2,0.1,\n"
              "3,1,3,9,a,1,last-tick,1000,50,20,30,0,1,0,10,0.5,400\n"
              "4,1,4,9,a,1,last-tick,1000,50,20,30,0,1,0,15,0.75,600\n"
              "5,1,5,9,a,1,extinct,200,50,0,30,20,1,0,0,,\n"
              "6,1,6,9,a,1,last-tick,1000,50,20,30,0,1,0,0,0,\n"
              "7,2,1,9,b,4,last-tick,1000,50,20,30,0,1,0,0,0,\n",
          6);
    const SweepTally tally = tallySweep("exp.out");
    ASSERT_TRUE(tally.takeover);
    TQuantiles t;
    const auto figures = [&](std::int64_t point) {
        std::map<std::string, Figure> named;
        for (Figure& f : reportFigures(tally, tally.points.at(point), t)) {
            named[f.measure] = std::move(f);
        }
        return named;
    };
    auto first = figures(1);
    // Run 4 alone has a majority at its end, 15 of 20; run 3, with 10 of 20, has no more than
    // half. Ever taken over are runs 1, 3 and 4, so 3 of 6.
    EXPECT_DOUBLE_EQ(*first["share_resistant_majority"].value, 1.0 / 6);
    EXPECT_DOUBLE_EQ(*first["share_ever_resistant_majority"].value, 0.5);
    EXPECT_NEAR(first["share_ever_resistant_majority"].interval->low, 0.18761, 1e-5);
    // S: 4/5 at 300, 3/5 at 400 (the run censored there still at risk), 3/10 at 600. The band's
    // bottom is 0.204 at 300; its top stays above 1/2 (0.719 at 600): no upper end.
    const Figure& median = first["median_takeover_tick"];
    // At risk are 5 runs at tick 300, since run 5 left at 200, then 4 at 400, and at 600 only runs
    // 4 and 6: 4/5 x 3/4 x 1/2 = 3/10. The median is 600 because S drops from 3/5 to below 1/2
    // there.
    EXPECT_EQ(median.runs, 6);
    EXPECT_EQ(median.value, 600);
    EXPECT_EQ(median.interval->low, 300);
    EXPECT_TRUE(std::isinf(median.interval->high));
    auto second = figures(2);
    EXPECT_EQ(*second["share_ever_resistant_majority"].value, 0);
    EXPECT_FALSE(second["median_takeover_tick"].value);
    EXPECT_TRUE(second["median_takeover_tick"].notReached);

    const std::string csv = summaryCsv(tally);
    EXPECT_NE(csv.find("\n1,a,1,runs_esc,6,0,,\n"
                       "1,a,1,share_ever_resistant_majority,6,0.5,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\n1,a,1,median_takeover_tick,6,600,300,\n"), std::string::npos) << csv;
    // A median that is not reached keeps its row, with the run counted and value, low and high
    // empty.
    EXPECT_TRUE(csv.ends_with("\n2,b,4,median_takeover_tick,1,,,\n")) << csv;
    const std::string curve = takeoverCurveCsv(tally);
    EXPECT_TRUE(
        curve.starts_with("point,label,doseCount,tick,at_risk,takeovers,not_taken_over,low,high\n"
                          "1,a,1,300,5,1,0.8,0.2038"))
        << curve;
    // Rows stand for ticks with a takeover, so 200, where run 5 only leaves, has none. The values
    // are products such as 0.8 x 0.75, written with the digits of the double and not rounded.
    EXPECT_NE(curve.find("\n1,a,1,400,4,1,0.6000000000000001,0.1257"), std::string::npos) << curve;
    EXPECT_NE(curve.find("\n1,a,1,600,2,1,0.30000000000000004,0.0123"), std::string::npos) << curve;
    EXPECT_EQ(curve.find("\n2,"), std::string::npos) << "no takeover at point 2: " << curve;
    const std::string table = summaryTable(tally);
    for (const char* row : {"\n1             50 [19-81]  600 [300-not reached]\n",
                            "\n2                      0            not reached\n"}) {
        EXPECT_NE(table.find(row), std::string::npos) << row << table;
    }
}

TEST_F(SummaryFixture, ASweepWithoutTakeoverTicksHasNoTakeoverFigures) {
    sweep(std::string(header) + "1,1,1,9,a,1,extinct,100,50,0,30,20,1,0,0,\n", 1);
    const SweepTally tally = tallySweep("exp.out");
    // The column is absent here, not blank: the measures are left out altogether, where blank
    // fields would give a share of 0, as at point 2 in the test above.
    EXPECT_FALSE(tally.takeover);
    EXPECT_EQ(summaryCsv(tally).find("takeover"), std::string::npos);
}

TEST_F(SummaryFixture, ATakeoverAfterItsRunEndedIsRefused) {
    sweep(std::string(header, std::strlen(header) - 1) +
              ",resistant_majority_tick\n1,1,1,9,a,1,extinct,100,50,0,30,20,1,0,0,,101\n",
          1);
    EXPECT_THROW(tallySweep("exp.out"), SweepError);
}

// Made straight from the outcomes, without files. runsPlanned is set to runsFound, so no run is
// outstanding. With a single key column, measure comes third in the CSV, which the parsing test
// below counts on.
SweepTally nearlyAllExtinctSweep() {
    SweepTally tally;
    tally.keyNames = {"doseCount"};
    PointTally& point = tally.points[1];
    point.values = {"6"};
    for (const RunOutcome& run : testing::nearlyAllExtinct()) {
        point.add(run);
    }
    tally.runsFound = tally.runsPlanned = point.runs;
    return tally;
}

TEST(HonestSummary, TheTableNeitherRoundsAShareToItsEndsNorShowsACountBelowZero) {
    const std::string table = summaryTable(nearlyAllExtinctSweep());
    // At one decimal the low end 0.02 would show as 0.0, so it gets a second one. The interval
    // around 39.6 reaches 54.9 to each side, from -15.3 to 94.5; a count cannot be below 0, so it
    // is cut there and marked.
    EXPECT_NE(
        table.find("  1000  99.8 [99.3-99.9]   0.1 [0.02-0.6]  39.6 [0-94.5] (cut)  1561 +-84.6\n"),
        std::string::npos)
        << table;
    EXPECT_NE(table.find("or [low-high] (cut)\n  where it is cut at 0"), std::string::npos)
        << table;
}

TEST(HonestSummary, SummaryCsvHoldsTheCutEndsAsTheirBounds) {
    const std::string csv = summaryCsv(nearlyAllExtinctSweep());
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> fields;
    // Starts behind the header line. Each step goes to the character after the next newline, so
    // the last row needs its newline too: then at equals csv.size() and the loop ends.
    for (std::size_t at = csv.find('\n') + 1; at < csv.size(); at = csv.find('\n', at) + 1) {
        ASSERT_TRUE(
            splitCsvLine(std::string_view(csv).substr(at, csv.find('\n', at) - at), fields));
        // Behind point, doseCount, measure and runs come value, low and high, kept under the
        // measure's name as items 0, 1 and 2.
        rows[fields[2]] = {fields.begin() + 4, fields.end()};
    }
    EXPECT_EQ(rows["share_extinct"][0], "0.998");
    EXPECT_NEAR(std::stod(rows["share_extinct"][2]), 0.99945, 1e-5);  // Wilson's, below 1
    EXPECT_EQ(rows["mean_alive"][0], "39.6");
    EXPECT_EQ(rows["mean_alive"][1], "0");
    EXPECT_NEAR(std::stod(rows["mean_alive"][2]), 94.5, 0.05);
    EXPECT_EQ(rows["mean_resistant_share"], (std::vector<std::string>{"0.5", "0", "1"}));
    // An end left whole keeps the t interval's symmetry; a cut one breaks it.
    const double tick = std::stod(rows["mean_tick"][0]);
    EXPECT_NEAR(tick - std::stod(rows["mean_tick"][1]), std::stod(rows["mean_tick"][2]) - tick,
                1e-9);
}

TEST_F(SummaryFixture, ShardsAreReadWhenThereIsNoMergedFile) {
    sweep(std::string(header), 2);
    // sweep always writes runs.csv, so it has to go before shards are read in its place. Shard 1
    // of 2 has runs 1 and 3, shard 2 has run 2, and run 4 is not there yet. Point 1 gets a run
    // from each file; in run 2 the resistant are 2 of 3, a majority.
    std::filesystem::remove("exp.out/runs.csv");
    write("exp.out/runs.1-of-2.csv", std::string(header) +
                                         "1,1,1,9,a,1,extinct,100,50,0,30,20,1,0,0,\n"
                                         "3,2,1,9,b,2,extinct,100,50,0,30,20,1,0,0,\n");
    write("exp.out/runs.2-of-2.csv",
          std::string(header) + "2,1,2,9,a,1,esc,100,50,3,30,20,1,0,2,0.66\n");
    const SweepTally tally = tallySweep("exp.out");
    EXPECT_EQ(tally.runsFound, 3);
    EXPECT_EQ(tally.points.at(1).runs, 2);
    EXPECT_EQ(tally.points.at(1).resistantMajority, 1);
    EXPECT_EQ(tally.files, (std::vector<std::string>{"runs.1-of-2.csv", "runs.2-of-2.csv"}));
}

TEST_F(SummaryFixture, RefusalsNameTheFileAndLine) {
    EXPECT_THROW(
        {
            try {
                // The message is checked inside and the exception thrown on, so that EXPECT_THROW
                // still sees its type; a call that does not throw fails there too.
                tallySweep(".");
            } catch (const SweepError& error) {
                EXPECT_STREQ(error.what(), ". holds no sweep (no experiment.toml)");
                throw;
            }
        },
        SweepError);
    const std::pair<std::string, std::string> cases[] = {
        {"run,point,seed,end\n", "exp.out/runs.csv:1: not the header of runs.csv: no column tick"},
        {std::string(header) + "1,1,1,9,a,1,gone,100,50,0,30,20,1,0,0,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: no run ends as \"gone\""},
        {std::string(header) + "1,1,1,9,a,1,esc,-4,50,0,30,20,1,0,0,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: tick is \"-4\""},
        {std::string(header) + "1,1,1,9,a,1,esc\n",
         "exp.out/runs.csv:2: not a row of runs.csv: 7 fields for 16 columns"},
        // Past what any run reaches: a tick after the last, more resistant than living.
        {std::string(header) + "1,1,1,9,a,1,esc,100000000,50,0,30,20,1,0,0,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: tick is \"100000000\""},
        {std::string(header) + "1,1,1,9,a,1,esc,100,50,4611686018427387904,30,20,1,0,0,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: alive is \"4611686018427387904\""},
        {std::string(header) + "1,1,1,9,a,1,esc,100,50,3,30,20,1,0,4611686018427387904,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: resistant is \"4611686018427387904\""},
        {std::string(header) + "1,1,1,9,a,1,esc,100,50,3,30,20,1,0,4,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: resistant is \"4\""},
        {std::string(header) + "1,3,1,9,a,1,esc,100,50,3,30,20,1,0,1,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: point is \"3\""},
        // Runs and points are numbered from 1.
        {std::string(header) + "1,0,1,9,a,1,esc,100,50,3,30,20,1,0,1,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: point is \"0\""},
        {std::string(header) + "0,1,1,9,a,1,esc,100,50,3,30,20,1,0,1,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: run is \"0\""},
        // Each run once: a repeated row would be counted twice.
        {std::string(header) + "1,1,1,9,a,1,esc,100,50,3,30,20,1,0,1,\n" +
             "1,1,1,9,a,1,esc,100,50,3,30,20,1,0,1,\n",
         "exp.out/runs.csv:3: not a row of runs.csv: run 1 after run 1, where each run comes "
         "once and in order"},
        {std::string(header) + "7,1,1,9,a,1,esc,100,50,3,30,20,1,0,1,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: run 7 is past the sweep's 6 runs"},
        // Runs 1 to 3 are point 1's, 4 to 6 point 2's.
        {std::string(header) + "4,1,1,9,a,1,esc,100,50,3,30,20,1,0,1,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: run 4 is at point 2, not point 1"},
        {std::string(header) + "3,2,3,9,a,4,esc,100,50,3,30,20,1,0,1,\n",
         "exp.out/runs.csv:2: not a row of runs.csv: run 3 is at point 1, not point 2"},
        {"\xEF\xBB\xBF" + std::string(header),
         "exp.out/runs.csv:1: begins with a byte order mark, which a sweep never writes; save "
         "the file as UTF-8 without one"},
        // Not gathered past the longest line a sweep writes, ended or not.
        {std::string(header) + std::string(longestSweepLine + 1, '1') + "\n",
         "exp.out/runs.csv:2: longer than any line of a sweep (1048576 bytes)"},
        {std::string(header) + std::string(3 * longestSweepLine, '1'),
         "exp.out/runs.csv:2: longer than any line of a sweep (1048576 bytes)"},
    };
    for (const auto& [runs, message] : cases) {
        sweep(runs, 3);
        try {
            tallySweep("exp.out");
            ADD_FAILURE() << "taken: " << runs.substr(0, 200);
        } catch (const SweepError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST_F(SummaryFixture, ASeriesRowNoRunCanHaveIsRefusedWithItsLine) {
    const std::string row = "1,1,1,9,a,1,extinct,100,50,0,30,20,1,0,0,\n";
    const std::pair<std::string, std::string> cases[] = {
        // Before the first sample, which once wrote before the course's memory.
        {"1,-5,1,0\n",
         "exp.out/series.csv:3: not a row of series.csv: a tick or count below 0, "
         "more living than a run holds, or more resistant than living"},
        {"1,-1000000,1,0\n",
         "exp.out/series.csv:3: not a row of series.csv: a tick or count "
         "below 0, more living than a run holds, or more resistant than "
         "living"},
        {"1,5,-1,0\n",
         "exp.out/series.csv:3: not a row of series.csv: a tick or count below 0, "
         "more living than a run holds, or more resistant than living"},
        {"1,5,1,2\n",
         "exp.out/series.csv:3: not a row of series.csv: a tick or count below 0, "
         "more living than a run holds, or more resistant than living"},
        {"1,5,4611686018427387904,0\n",
         "exp.out/series.csv:3: not a row of series.csv: a tick or count below 0, more living "
         "than a run holds, or more resistant than living"},
        {"1,1000000000,1,0\n",
         "exp.out/series.csv:3: not a row of series.csv: tick 1000000000 after its run's end at "
         "tick 100"},
        {std::string(longestSweepLine + 1, '1') + "\n",
         "exp.out/series.csv:3: longer than any line of a sweep (1048576 bytes)"},
        // Out of run order: the rows behind would be left out unseen.
        {"x,5,1,0\n", "exp.out/series.csv:3: not a row of series.csv"},
        {"2,0,1,0\n1,5,1,0\n",
         "exp.out/series.csv:4: not a row of series.csv: run 1 after run 2, where each run's "
         "rows come together and in order"},
    };
    for (const auto& [series, message] : cases) {
        sweep(std::string(header) + row, 1);
        write("exp.out/series.csv", "run,tick,alive,resistant\n1,0,1,0\n" + series);
        try {
            tallySweep("exp.out");
            ADD_FAILURE() << "taken: " << series.substr(0, 200);
        } catch (const SweepError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    sweep(std::string(header) + row, 1);
    write("exp.out/series.csv", "\xEF\xBB\xBFrun,tick,alive,resistant\n");
    EXPECT_THROW(tallySweep("exp.out"), SweepError);

    sweep(std::string(header) + "2,2,1,9,a,1,extinct,100,50,0,30,20,1,0,0,\n", 1);
    write("exp.out/series.csv", "run,tick,alive,resistant\n1,0,1,0\n2,0,1,0\n");
    try {
        tallySweep("exp.out");
        ADD_FAILURE() << "a series row of a run with no row taken";
    } catch (const SweepError& error) {
        EXPECT_STREQ(error.what(),
                     "exp.out/series.csv:2: not a row of series.csv: run 1 has no row in its file "
                     "of runs");
    }
}

TEST_F(SummaryFixture, ShardsOfTwoSlicingsARowOfAnotherShardAndADanglingLinkAreRefused) {
    const std::string row = "1,1,1,9,a,1,extinct,100,50,0,30,20,1,0,0,\n";
    // Gives back the message, or "taken" when nothing is thrown. It catches Error, not SweepError
    // alone, so refusals of either type can be compared.
    const auto refusal = [&] {
        try {
            tallySweep("exp.out");
        } catch (const Error& error) {
            return std::string(error.what());
        }
        return std::string("taken");
    };
    sweep(std::string(header), 2);
    std::filesystem::remove("exp.out/runs.csv");
    write("exp.out/runs.1-of-1.csv", std::string(header) + row);
    write("exp.out/runs.1-of-2.csv", std::string(header) + row);
    EXPECT_EQ(refusal(), "exp.out holds shards of 1 and of 2 slices; remove one set");

    // One slicing is left now. Run 1 belongs to shard 1 of 2, as runs 1 and 3 did in the shard
    // test above, so its row in shard 2 is refused.
    std::filesystem::remove("exp.out/runs.1-of-1.csv");
    write("exp.out/runs.2-of-2.csv", std::string(header) + row);
    EXPECT_EQ(refusal(),
              "exp.out/runs.2-of-2.csv:2: not a row of runs.csv: run 1 is not one of shard 2 of 2");

    // A link can be made without its target. Following it finds nothing, as if runs.csv were
    // missing, but the shards still there must not be read instead: the link itself is reported.
    std::filesystem::create_symlink("nowhere.csv", "exp.out/runs.csv");
    EXPECT_EQ(refusal(), "exp.out/runs.csv: a symbolic link to a file that does not exist");
}

}  // namespace
}  // namespace selva
