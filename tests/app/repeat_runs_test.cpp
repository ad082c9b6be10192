// The forms' repeated runs against the command line: each run is batch's with its seed, and
// the summary's figures are the report's of a sweep of the same runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "app/batch.hpp"
#include "app/command_fixture.hpp"
#include "app/sweep_command.hpp"
#include "model/parameters.hpp"
#include "report/point_tally.hpp"
#include "sim/run_figures.hpp"
#include "ui/forms/repeated_runs.hpp"

namespace selva {
namespace {

// Both sides take this seed: the fixture hands it to repeatRun with a run number, and the sweep
// gets it as its seed key, so replicates on either side draw the same seeds.
constexpr std::uint64_t baseSeed = 99;
constexpr std::int64_t runs = 8;
// No seed here: the batch test fills in each run's own. The horizon of 4000 and the regimen at 600
// are written out again in the sweep's TOML text, so a change here must be made there too.
const RunScript script{std::nullopt, 4000, {600}};

struct RepeatedAgainstCommands : CommandFixture {
    // The constructor does all eight runs before each test body, since gtest builds a fresh
    // fixture for every test. Numbers start at 1, and stop stays false throughout, so no run is
    // asked to break off.
    RepeatedAgainstCommands() {
        Parameters params;
        Colony colony = makeColony();
        applyDefaults(params, colony);
        const std::atomic<bool> stop{false};
        for (std::int64_t number = 1; number <= runs; ++number) {
            repeated.runs.push_back(*repeatRun(params, colony[1], script, baseSeed, number, stop));
        }
    }
    RepeatedRuns repeated;
};

TEST_F(RepeatedAgainstCommands, EachRunIsBatchsWithItsSeed) {
    for (const RepeatedRun& run : repeated.runs) {
        SCOPED_TRACE(run.number);
        BatchOptions options;
        options.script = script;
        options.script.seed = run.seed;
        // Batch must be told to end at extinction, or a colony that dies out could run on and give
        // another end line.
        options.stopWhenExtinct = true;
        ASSERT_EQ(capture([&](std::FILE* o, std::FILE* e) { return runBatch(options, o, e); }), 0)
            << err;
        const RunOutcome& o = run.outcome;
        // The text stops at "level=", so the level's own value is not compared.
        const std::string expected =
            std::string("end=") + runEnds[o.end] + " tick=" + std::to_string(o.tick) +
            " births=" + std::to_string(o.births) + " alive=" + std::to_string(o.alive) + " level=";
        EXPECT_EQ(out.rfind(expected, 0), 0u) << out;
        EXPECT_NE(out.find(" doses=" + std::to_string(o.doses) + "\n"), std::string::npos) << out;
    }
}

TEST_F(RepeatedAgainstCommands, TheSummaryIsTheReportOfTheSweepOfTheSameRuns) {
    const std::string experiment = file("repeat.toml");
    write(experiment, "[run]\nreplicates = " + std::to_string(runs) +
                          "\nseed = " + std::to_string(baseSeed) +
                          "\nuntil = 4000\nregimen_at = [600]\nseries = false\n");
    SweepCommandOptions options;
    options.experiment = experiment;
    options.out = file("out");
    // Three jobs against the fixture's one-by-one loop: the figures must not depend on how the
    // runs are shared out.
    options.jobs = 3;
    options.quiet = true;
    ASSERT_EQ(capture([&](std::FILE*, std::FILE* e) { return runSweepCommand(options, e); }), 0)
        << err;
    const SweepTally tally = tallySweep(*options.out);
    // Nothing is varied, so the sweep has a single point, which the tally files under number 1.
    ASSERT_EQ(tally.points.size(), 1u);
    TQuantiles t;
    const std::vector<Figure> report = pointFigures(tally.points.at(1), t);
    const std::vector<Figure> summary = pointFigures(tallyOf(repeated), t);
    ASSERT_EQ(summary.size(), report.size());
    for (std::size_t i = 0; i < report.size(); ++i) {
        SCOPED_TRACE(report[i].measure);
        EXPECT_EQ(summary[i].measure, report[i].measure);
        EXPECT_EQ(summary[i].runs, report[i].runs);
        // Values and interval bounds are compared exactly, with no tolerance.
        EXPECT_EQ(summary[i].value, report[i].value);
        EXPECT_EQ(summary[i].interval.has_value(), report[i].interval.has_value());
        if (summary[i].interval && report[i].interval) {
            EXPECT_EQ(summary[i].interval->low, report[i].interval->low);
            EXPECT_EQ(summary[i].interval->high, report[i].interval->high);
        }
    }
    // If all eight runs reached tick 4000, the comparison above would say nothing about early
    // ends.
    EXPECT_GT(tally.points.at(1).ends[0] + tally.points.at(1).ends[1], 0)
        << "runs that end before the horizon";
}

}  // namespace
}  // namespace selva
