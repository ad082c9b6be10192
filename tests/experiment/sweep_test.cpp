/*
 * Runs small parameter sweeps through the real code and checks the files they leave in a scratch
 * directory. SweepFixture writes an experiment file, sweep() opens a session on it and runs it,
 * and the tests read the CSV files back, damage them, then resume or merge. What a first whole
 * sweep wrote is usually the expected text for what follows, so byte-for-byte equality is the main
 * check. CountedReads, ChangedOnReopen and FailingCalls act on system calls only while they are in
 * scope, so where they are declared matters. The SweepPlan tests at the end build experiments in
 * memory and touch no directory.
 */
#include "experiment/sweep_session.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "experiment/merge.hpp"
#include "experiment/sweep_columns.hpp"
#include "experiment/sweep_directory.hpp"
#include "experiment/sweep_error.hpp"
#include "experiment/tidy_csv.hpp"
#include "io/file_error.hpp"
#include "io/file_lock.hpp"
#include "io/system_calls.hpp"
#include "model/parameter_names.hpp"
#include "model/random.hpp"
#include "sim/batch_console.hpp"
#include "sim/run_colony.hpp"
#include "store/param_file.hpp"
#include "store/run_parameters.hpp"
#include "support/failing_calls.hpp"
#include "support/scratch_directory.hpp"

namespace selva {
namespace {

namespace fs = std::filesystem;

// A small sweep (2 x 2 points, 3 replicates, short runs) in a scratch directory.
struct SweepFixture : ::testing::Test {
    testing::ScratchDirectory scratch{"selva-sweep"};
    // Nothing has created this directory yet. A test that needs it before its first sweep, as the
    // locking test does, must create it itself.
    fs::path dir = scratch.path() / "sweep";
    // Handed to each sweep the fixture runs. A write error raises it as well as a test, and once
    // it is up a further sweep would run nothing.
    std::atomic<bool> stop{false};

    // Kept beside dir, not in it, so that a test can remove the whole directory and still sweep
    // from the same experiment file.
    fs::path toml = dir.string() + ".toml";
    std::vector<std::string> notes;

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next one runs. The tests write and damage their files in the same way.
    SweepFixture() { std::ofstream(toml, std::ios::binary) << experimentText; }

    // Two dose counts by two lifespans by three replicates make 12 runs, numbered from 1. Shard
    // sizes, row counts and the places of runs 5, 7, 8 and 11 in the tests all follow from this,
    // so a change here shifts them.
    static constexpr const char* experimentText = R"([set]
mutationOdds = 20
[vary]
doseCount = [1, 3]
lifespanPool.2.low = [300, 400]
[run]
replicates = 3
seed = 99
until = 1200
regimen_at = [300]
interval = 50
)";

    static Experiment experiment() { return parseExperiment(experimentText, "test.toml"); }

    std::string out(const std::string& name) const { return (dir / name).string(); }

    // merge refuses the directory with a message holding what.
    void expectMergeRefused(const std::string& what) const {
        // Only a SweepError counts as a refusal; another exception type leaves this helper and
        // fails the test. The text need only be part of the message, so callers can pass just the
        // phrase that matters.
        try {
            mergeShards(dir.string(), [](const std::string&) {});
            ADD_FAILURE() << "merge accepted the shards; expected: " << what;
        } catch (const SweepError& e) {
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
    }

    // A file that is absent reads as an empty string, the same as an empty file. Tests that must
    // tell the two apart ask fs::exists.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Built from the text in memory, before the constructor body writes the file. A test that puts
    // another experiment in toml must not rely on plan, which still describes the 2 x 2 grid.
    SweepPlan plan = makeSweepPlan(experiment(), 99);

    SessionOptions options(std::optional<Shard> shard = std::nullopt, bool resume = false) const {
        SessionOptions o;
        o.experiment = toml.string();
        o.dir = dir.string();
        o.shard = shard;
        o.resume = resume;
        o.version = "test";
        return o;
    }

    SweepSession open(const SessionOptions& o) {
        // Notes pile up over all sessions opened in a test, so a test that compares the whole list
        // clears it before the sweep in question.
        return openSweepSession(o, [this](const std::string& line) { notes.push_back(line); });
    }

    // Runs the sweep (or one shard of it) into the scratch directory.
    std::int64_t sweep(unsigned jobs, std::optional<Shard> shard = std::nullopt,
                       bool resume = false) {
        SweepSession session = open(options(shard, resume));
        // On a resume the count takes in the runs kept from before: with 4 of 12 already done, the
        // result is still 12, not 8.
        return runSweepSession(session, jobs, stop, [](std::int64_t, std::int64_t) {});
    }
};

// The line ends are dropped, and a final one adds no empty entry. A whole runs.csv of 12 runs thus
// gives 13 entries, with the header at 0 and run n at index n.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

// Text becomes 0 but keeps its place, so the numbers after it can still be reached by column
// index.
std::vector<long> fields(const std::string& line) {
    std::vector<long> values;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        values.push_back(std::atol(field.c_str()));
    }
    return values;
}

TEST_F(SweepFixture, EveryRunIsTheBatchRunWithItsValuesAndSeed) {
    EXPECT_EQ(sweep(1), 12);
    const auto rows = lines(read(out("runs.csv")));
    ASSERT_EQ(rows.size(), 13u);
    // The first run, the last run and one inside the grid, each worked out here without the sweep
    // code's session or files.
    for (std::int64_t run : {1, 5, 12}) {
        Parameters params;
        Colony colony = makeColony();
        applyDefaults(params, colony);
        const auto point = plan.grid.pointOf(run);
        const auto values = plan.grid.valuesAt(point);
        // Defaults come first, then the [set] value, then the varied ones, so that each layer goes
        // over the one before. setParameter gives something that tests false when it accepts a
        // value, hence ASSERT_FALSE.
        ASSERT_FALSE(setParameter(params, colony, "mutationOdds", "20"));
        ASSERT_FALSE(
            setParameter(params, colony, "doseCount", plan.experiment.vary[0].values[values[0]]));
        ASSERT_FALSE(setParameter(params, colony, "lifespanPool.2.low",
                                  plan.experiment.vary[1].values[values[1]]));
        Xoshiro256 generator(0);
        // The run's own seed goes in through the console; the generator is merely constructed with
        // 0. The tick limit and regimen time repeat the [run] table of the experiment text.
        BatchConsole console(runSeed(99, run), 1200, {300});
        RunState state;
        selva::Run r{params, colony, state, generator, console};
        r.stopWhenExtinct = true;
        const RunEnd end = runColony(r);
        // The expected text ends in a comma so that the last number is compared whole: without it,
        // an alive count of 12 would also match 120. Columns after alive are not compared.
        const std::string expected =
            std::to_string(run) + "," + std::to_string(point) + "," +
            std::to_string(plan.grid.replicateOf(run)) + "," + std::to_string(runSeed(99, run)) +
            "," + plan.experiment.vary[0].values[values[0]] + "," +
            plan.experiment.vary[1].values[values[1]] + "," + runEndName(end) + "," +
            std::to_string(state.tick) + "," + std::to_string(state.births) + "," +
            std::to_string(state.alive) + ",";
        EXPECT_EQ(rows[static_cast<std::size_t>(run)].substr(0, expected.size()), expected);
    }
}

TEST_F(SweepFixture, AVariedNameIsWrittenInTheRowsAsTheFileSpellsIt) {
    std::ofstream(toml, std::ios::binary)
        << "[vary]\nbreederPool.1.name = [\"R\u00E9sistant\", \"Lent\"]\n[run]\nseed = 99\n"
           "until = 10\n";
    EXPECT_EQ(sweep(1), 2);
    const auto rows = lines(read(out("runs.csv")));
    ASSERT_EQ(rows.size(), 3u);
    // With a start position of 0, rfind can match only at the very beginning, so this asks whether
    // the row starts with the text. With two points and no replicates given, there are two runs.
    EXPECT_EQ(rows[1].rfind("1,1,1," + std::to_string(runSeed(99, 1)) + ",R\u00E9sistant,", 0), 0u)
        << rows[1];
}

TEST_F(SweepFixture, AVariedBirthsLimitEndsEachPointsRunsThere) {
    // No until is given, so the births limit is what has to end these runs.
    std::ofstream(toml, std::ios::binary) << "[vary]\nbirthsLimit = [30, 60]\n[run]\nseed = 99\n";
    EXPECT_EQ(sweep(1), 2);
    const auto rows = lines(read(out("runs.csv")));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].find(",birthsLimit,end,"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find(",30,births-limit,"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find(",60,births-limit,"), std::string::npos) << rows[2];
    // One varied column puts births at index 7: run, point, replicate, seed, birthsLimit, end,
    // tick, births. With the fixture's two varied columns it would be at 8.
    EXPECT_EQ(fields(rows[1])[7], 30) << "births";
    EXPECT_EQ(fields(rows[2])[7], 60) << "births";
}

TEST_F(SweepFixture, EachGroupOfCountsAddsUpToAlive) {
    sweep(2);
    const auto series = lines(read(out("series.csv")));
    std::int64_t lastRun = 0;
    for (std::size_t i = 1; i < series.size(); ++i) {
        const auto v = fields(series[i]);
        ASSERT_EQ(v.size(), 19u) << series[i];
        const long alive = v[3];
        // Columns 7-9, 10-12, 13-15 and 16-17 are four ways of dividing the same population, and
        // column 18 belongs to each of them. A colony counted twice or left out of one division
        // breaks only that line, which shows which group is wrong.
        EXPECT_EQ(v[7] + v[8] + v[9] + v[18], alive) << series[i];
        EXPECT_EQ(v[10] + v[11] + v[12] + v[18], alive) << series[i];
        EXPECT_EQ(v[13] + v[14] + v[15] + v[18], alive) << series[i];
        EXPECT_EQ(v[16] + v[17] + v[18], alive) << series[i];
        // The first row of the next run. With two jobs, runs may finish in either order, yet their
        // blocks must follow each other in run order with no gap; lastRun starts at 0 so that run
        // 1 is checked too.
        if (v[0] != lastRun) {
            EXPECT_EQ(v[0], lastRun + 1) << "runs in order";
            EXPECT_EQ(v[1], 0) << "each series starts at tick 0";
            lastRun = v[0];
        }
    }
    EXPECT_EQ(lastRun, 12);
}

TEST_F(SweepFixture, TheFilesAreTheSameForAnyNumberOfJobsAndForMergedShards) {
    sweep(1);
    const std::string runs = read(out("runs.csv"));
    const std::string series = read(out("series.csv"));
    // 16 jobs is more than the 12 runs there are, so some workers find nothing to do.
    for (unsigned jobs : {2u, 5u, 16u}) {
        sweep(jobs);
        EXPECT_EQ(read(out("runs.csv")), runs) << jobs;
        EXPECT_EQ(read(out("series.csv")), series) << jobs;
    }
    // Without this, the comparison after the merge could pass on the files left by the last whole
    // sweep.
    fs::remove(out("runs.csv"));
    fs::remove(out("series.csv"));
    for (std::int64_t k = 1; k <= 5; ++k) {
        // Runs are dealt out in turn, so 12 runs over 5 shards do not divide evenly: shard 1 gets
        // 1, 6 and 11, shard 3 only 3 and 8. The counts are 3, 3, 2, 2 and 2.
        EXPECT_EQ(sweep(2, Shard{k, 5}), Shard({k, 5}).runsOf(12));
    }
    mergeShards(dir.string(), [](const std::string&) {});
    EXPECT_EQ(read(out("runs.csv")), runs);
    EXPECT_EQ(read(out("series.csv")), series);
}

TEST_F(SweepFixture, MergeRefusesAMissingOrIncompleteShardAndWritesNothing) {
    for (std::int64_t k = 1; k <= 3; ++k) {
        sweep(1, Shard{k, 3});
    }
    const std::string whole = read(out("series.2-of-3.csv"));
    // Only the runs file goes; the shard's series file stays, and the shard must still be reported
    // as missing.
    fs::rename(out("runs.2-of-3.csv"), out("kept.csv"));
    expectMergeRefused("shard 2 of 3 is missing");
    EXPECT_FALSE(fs::exists(out("runs.csv")));

    // An interrupted shard: its last run row is gone.
    const std::string rows = read(out("kept.csv"));
    fs::remove(out("kept.csv"));
    // The search starts at size - 2 to step over the final line end, so it finds the end of the
    // row before the last. Shard 2 of 3 holds runs 2, 5, 8 and 11, so the row dropped is run 11's.
    std::ofstream(out("runs.2-of-3.csv"), std::ios::binary)
        << rows.substr(0, rows.rfind('\n', rows.size() - 2) + 1);
    expectMergeRefused("shard 2 of 3 is incomplete: run 11");
    EXPECT_FALSE(fs::exists(out("runs.csv")));
    EXPECT_FALSE(fs::exists(out("series.csv")));
    EXPECT_EQ(read(out("series.2-of-3.csv")), whole) << "merge never changes a shard";

    // Shards that agree with each other, but not with the experiment's columns.
    std::ofstream(out("runs.2-of-3.csv"), std::ios::binary) << rows;
    for (std::int64_t k = 1; k <= 3; ++k) {
        const std::string name = out("runs." + std::to_string(k) + "-of-3.csv");
        const std::string text = read(name);
        // The first comma is at index 3, after "run", so the search from 4 finds the one that ends
        // the second column name. That name alone becomes "place" and the rest of the file is
        // kept.
        std::ofstream(name, std::ios::binary) << "run,place" << text.substr(text.find(',', 4));
    }
    expectMergeRefused("does not hold this sweep's columns");
    EXPECT_FALSE(fs::exists(out("runs.csv")));

    // The first shard emptied or cut in its header.
    for (const std::string& cut :
         {std::string(), sweepColumns(plan.experiment).runs.substr(0, 9)}) {
        std::ofstream(out("runs.1-of-3.csv"), std::ios::binary) << cut;
        expectMergeRefused("runs.1-of-3.csv does not hold this sweep's columns");
        // Looked at after each refusal, since a temporary left by the first cut would otherwise be
        // noticed only at the end.
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << "a refused merge leaves no temporary";
        }
    }
}

TEST_F(SweepFixture, MergeRefusesAShardNameOutOfRangeAndNamesTheFile) {
    for (std::int64_t k = 1; k <= 2; ++k) {
        sweep(1, Shard{k, 2});
    }
    // In turn: N is 0, K is 0, K is above N, and an N of twenty nines, too large for 64 bits. The
    // last must be refused as out of range and not wrap round to some usable number.
    for (const char* name : {"runs.1-of-0.csv", "series.0-of-2.csv", "runs.3-of-2.csv",
                             "runs.1-of-99999999999999999999.csv"}) {
        SCOPED_TRACE(name);
        // The contents are those of a good shard, so only the name can be the cause of the
        // refusal. The file is removed again before the next name is tried.
        std::ofstream(out(name), std::ios::binary) << read(out("runs.1-of-2.csv"));
        expectMergeRefused(out(name) + " is not a shard file: K-of-N needs 1 <= K <= N");
        fs::remove(out(name));
        EXPECT_FALSE(fs::exists(out("runs.csv")));
    }
}

// Counts the bytes read, whatever the file.
class CountedReads : public SystemCalls {
  public:
    std::size_t bytes = 0;
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        const ssize_t got = SystemCalls::read(fd, buffer, size);
        // A failed read returns -1, which would become a huge number once cast to size_t, so only
        // positive results are added.
        bytes += got > 0 ? static_cast<std::size_t>(got) : 0;
        return got;
    }

  private:
    // Declared after bytes, so the calls come here only once the counter exists, and the override
    // ends before the counter does.
    SystemCallsOverride override_{*this};
};

TEST_F(SweepFixture, ARecordTooLargeBrokenOrIncompleteIsRefusedWithoutGatheringOrShowingIt) {
    for (std::int64_t k = 1; k <= 2; ++k) {
        sweep(1, Shard{k, 2});
    }
    const std::string experiment = read(out("experiment.toml"));
    const std::string record = read(out("sweep.txt"));
    // Takes out the whole line of a key, line end included. The key must be in the record:
    // otherwise find gives npos and erase throws.
    const auto without = [&](const std::string& key) {
        std::string text = record;
        const std::size_t at = text.find(key + "=");
        return text.erase(at, text.find('\n', at) + 1 - at);
    };
    struct Case {
        const char* file;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"sweep.txt", "", out("sweep.txt") + ": not a sweep record: no version= line"},
        {"sweep.txt", without("seed"), out("sweep.txt") + ": not a sweep record: no seed= line"},
        {"sweep.txt", without("runs"), out("sweep.txt") + ": not a sweep record: no runs= line"},
        {"sweep.txt", record + "seed=7\n", out("sweep.txt") + ": not a sweep record: line 4"},
        {"sweep.txt", std::string(std::size_t{8} << 20, 'v'),
         out("sweep.txt") + ": not a sweep record: larger than 4096 bytes"},
        {"sweep.txt", record + "\x1b]0;owned\x07\n",
         out("sweep.txt") + ": not a sweep record: line 4"},
        {"experiment.toml", experiment + "# " + std::string(std::size_t{8} << 20, 'x') + "\n",
         out("experiment.toml") + ":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::ofstream(out(c.file), std::ios::binary) << c.text;
        CountedReads reads;
        try {
            mergeShards(dir.string(), [](const std::string&) {});
            ADD_FAILURE() << "merged";
        } catch (const std::exception& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
        }
        // The limit is 2 MiB against files of 8 MiB, so reading an oversized file to its end
        // before refusing it would fail here.
        EXPECT_LT(reads.bytes, std::size_t{2} << 20);
        // Both files are put back whichever one the case changed, so each case starts with a
        // single fault.
        std::ofstream(out("experiment.toml"), std::ios::binary) << experiment;
        std::ofstream(out("sweep.txt"), std::ios::binary) << record;
    }
}

// One refusal names every shard to finish, so that they can all be run again at once.
TEST_F(SweepFixture, MergeNamesEveryShardItCannotMergeAndHowToFinishEach) {
    for (std::int64_t k = 1; k <= 4; ++k) {
        sweep(1, Shard{k, 4});
    }
    // Three different faults, with shard 2 left whole. Shard 1 has neither file, so the message
    // has to name both of them.
    fs::remove(out("runs.1-of-4.csv"));
    fs::remove(out("series.1-of-4.csv"));
    const std::string rows = read(out("runs.3-of-4.csv"));
    std::ofstream(out("runs.3-of-4.csv"), std::ios::binary)
        << rows.substr(0, rows.rfind('\n', rows.size() - 2) + 1);
    const std::string series = read(out("series.4-of-4.csv"));
    // Keeps the header and one row: the inner find gives the end of the header and the outer one
    // the end of the row after it. Run 4 still has its row in the runs file, so the shard is
    // damaged, not incomplete.
    std::ofstream(out("series.4-of-4.csv"), std::ios::binary)
        << series.substr(0, series.find('\n', series.find('\n') + 1) + 1);
    const std::string d = dir.string();
    // Shard 2 must not appear, neither among the faults nor among the commands. The faults and the
    // commands are both in shard order.
    expectMergeRefused(
        "3 of 4 shards in " + d + " cannot be merged:\nshard 1 of 4 is missing: no " +
        out("runs.1-of-4.csv") + " nor " + out("series.1-of-4.csv") + "\nshard 3 of 4 is " +
        "incomplete: run 11 is not in " + out("runs.3-of-4.csv") + "\nshard 4 of 4 is damaged: " +
        out("series.4-of-4.csv") + " does not hold every row of run 4\nfinish each from the " +
        "experiment file the shards were started from, then merge again:\nselvagorium sweep " +
        "EXPERIMENT.toml --out " + d + " --shard 1/4 --resume\nselvagorium sweep " +
        "EXPERIMENT.toml --out " + d + " --shard 3/4 --resume\nselvagorium sweep " +
        "EXPERIMENT.toml --out " + d + " --shard 4/4 --resume");
    EXPECT_FALSE(fs::exists(out("runs.csv")));
    EXPECT_FALSE(fs::exists(out("series.csv")));
}

TEST_F(SweepFixture, AMergeThatCannotWriteOrRenameLeavesTheShardsAndNothingElse) {
    for (std::int64_t k = 1; k <= 2; ++k) {
        sweep(1, Shard{k, 2});
    }
    // Sorted because a directory is listed in no fixed order, and two listings are compared.
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> before = names();
    const std::string shard = read(out("series.1-of-2.csv"));
    using Call = testing::FailingCalls::Call;
    // One failure while the merged data is written, and one when the finished temporary is renamed
    // into place. Both messages must name the final file, not the temporary.
    const std::tuple<Call, int, std::string> cases[] = {
        {Call::write, ENOSPC, out("runs.csv") + ": No space left on device"},
        {Call::rename, EXDEV, out("runs.csv") + ": Invalid cross-device link"},
    };
    for (const auto& [call, error, message] : cases) {
        SCOPED_TRACE(message);
        try {
            // Declared inside the try block so that it is gone, and the system calls work again,
            // before the directory is examined below.
            const testing::FailingCalls failing(call, error);
            mergeShards(dir.string(), [](const std::string&) {});
            ADD_FAILURE() << "merged";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        // Equal listings rule out a leftover temporary as well as a merged file that was only half
        // made.
        EXPECT_EQ(names(), before);
        EXPECT_EQ(read(out("series.1-of-2.csv")), shard);
    }
}

TEST_F(SweepFixture, AResumedSweepCutsWhatAStopLeftAndEndsAsAWholeOne) {
    sweep(3);
    const std::string runs = read(out("runs.csv"));
    const std::string series = read(out("series.csv"));
    // As if stopped while writing: run 5's series cut in a line, and runs.csv cut in run 5's row.
    const auto seriesCut = series.find("\n5,") + 10;
    // Searching for the line end before "5," finds run 5's first row and not a 5 inside another
    // number. The cut then keeps six characters of the row. Runs 1 to 4 stay whole in both files.
    const auto runsCut = runs.find("\n5,") + 7;
    std::ofstream(out("series.csv"), std::ios::binary) << series.substr(0, seriesCut);
    std::ofstream(out("runs.csv"), std::ios::binary) << runs.substr(0, runsCut);
    EXPECT_EQ(sweep(2, std::nullopt, true), 12);
    EXPECT_EQ(read(out("runs.csv")), runs);
    EXPECT_EQ(read(out("series.csv")), series);

    // Nothing to do when it was whole; columns of another sweep are refused.
    EXPECT_EQ(sweep(2, std::nullopt, true), 12);
    EXPECT_EQ(read(out("series.csv")), series);
    // A finished line that differs from the header means another sweep's file, so the resume must
    // throw and not overwrite it. A header merely cut short is handled differently, as the next
    // test shows.
    std::ofstream(out("runs.csv"), std::ios::binary) << "run,other\n";
    EXPECT_THROW(sweep(2, std::nullopt, true), SweepError);
}

TEST_F(SweepFixture, AResumeRedoesAFileCutInItsHeaderAndRefusesALineThatIsNone) {
    sweep(2);
    const std::string runs = read(out("runs.csv"));
    const std::string series = read(out("series.csv"));
    const SweepColumns columns = sweepColumns(plan.experiment);
    for (const auto& [name, header] :
         {std::pair{"runs.csv", columns.runs}, std::pair{"series.csv", columns.series}}) {
        // Empty, the first 9 characters, and the header without its line end: each is a beginning
        // of the right header, which a stop during the first write could leave. Only one of the
        // two files is cut at a time.
        for (const std::string& cut :
             {std::string(), header.substr(0, 9), header.substr(0, header.size() - 1)}) {
            SCOPED_TRACE(std::string(name) + " holding \"" + cut + "\"");
            std::ofstream(out(name), std::ios::binary) << cut;
            EXPECT_EQ(sweep(2, std::nullopt, true), 12);
            EXPECT_EQ(read(out("runs.csv")), runs);
            EXPECT_EQ(read(out("series.csv")), series);
        }
    }
    // A file of one line with no end, as long as no header: refused after a part of it.
    const std::string endless(std::size_t{16} << 20, 'r');
    std::ofstream(out("runs.csv"), std::ios::binary) << endless;
    CountedReads reads;
    try {
        sweep(2, std::nullopt, true);
        ADD_FAILURE() << "resumed";
    } catch (const SweepError& e) {
        EXPECT_EQ(std::string(e.what()),
                  out("runs.csv") + " does not hold this sweep's columns; cannot resume it");
    }
    // An eighth of 16 MiB is 2 MiB: the resume has to give up long before it has looked for a line
    // end through the whole file.
    EXPECT_LT(reads.bytes, endless.size() / 8);
    // A refused resume must leave both files untouched, including the one it could not recognise.
    EXPECT_EQ(read(out("runs.csv")), endless);
    EXPECT_EQ(read(out("series.csv")), series);
}

TEST_F(SweepFixture, AResumeRewritesOnlyTheRecordFilesThatDiffer) {
    sweep(1);
    const char* names[] = {"experiment.toml", "sweep.txt", "variants.csv"};
    // Writing a temporary and renaming it gives the name a new inode, while a file left alone
    // keeps its own. Comparing inodes thus shows a rewrite even when the contents are the same.
    const auto inodes = [&] {
        std::vector<ino_t> found;
        for (const char* name : names) {
            struct stat info {};
            stat(out(name).c_str(), &info);
            found.push_back(info.st_ino);
        }
        return found;
    };
    const std::vector<ino_t> before = inodes();
    const std::string variants = read(out("variants.csv"));
    sweep(1, std::nullopt, true);
    EXPECT_EQ(inodes(), before) << "a rename put a file in the place of one that was right";
    // The other direction: a record file that does differ must be repaired, not merely left alone.
    std::ofstream(out("variants.csv"), std::ios::binary) << "damaged";
    sweep(1, std::nullopt, true);
    EXPECT_EQ(read(out("variants.csv")), variants);
}

TEST_F(SweepFixture, AResumeSaysWhatItKeepsAndWhereItGoesOn) {
    sweep(1);
    const std::string runs = read(out("runs.csv"));
    const std::string series = read(out("series.csv"));
    // Keeps everything up to the line end before the given run's row. series.csv is left whole, so
    // it still holds rows of later runs, which the resume has to cut before it goes on.
    const auto keepRunsBefore = [&](const std::string& run) {
        std::ofstream(out("runs.csv"), std::ios::binary)
            << runs.substr(0, runs.find("\n" + run + ",") + 1);
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string note;
    };
    const std::string d = dir.string();
    // The cases run in this order on one directory. Each resume must bring back the whole files,
    // so the next damage starts from a finished sweep, and the last case, which does no damage,
    // finds all 12 runs done.
    const Case cases[] = {
        {"a new directory", [&] { fs::remove_all(dir); },
         "sweep: " + d + " holds no sweep to resume; starting from run 1"},
        {"series.csv gone", [&] { fs::remove(out("series.csv")); },
         "sweep: no series.csv in " + d + "; starting again from run 1"},
        {"both gone",
         [&] {
             fs::remove(out("runs.csv"));
             fs::remove(out("series.csv"));
         },
         "sweep: no runs.csv or series.csv in " + d + "; starting again from run 1"},
        {"stopped before run 5", [&] { keepRunsBefore("5"); },
         "sweep: 4 of 12 runs done; going on from run 5"},
        {"stopped before run 2", [&] { keepRunsBefore("2"); },
         "sweep: 1 of 12 runs done; going on from run 2"},
        {"finished", [] {}, "sweep: all 12 runs done; nothing to redo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        notes.clear();
        EXPECT_EQ(sweep(2, std::nullopt, true), 12);
        // The entire list is compared, so a second, contradictory note would fail as well.
        EXPECT_EQ(notes, std::vector<std::string>{c.note});
        EXPECT_EQ(read(out("runs.csv")), runs);
        EXPECT_EQ(read(out("series.csv")), series);
    }

    // A shard counts its own runs: 2, 5, 8 and 11 for shard 2 of 3.
    sweep(1, Shard{2, 3});
    const std::string shardRuns = read(out("runs.2-of-3.csv"));
    // The rows of runs 2 and 5 remain, giving 2 of the shard's 4 runs. The next run is 8, not 6,
    // because the shard goes on in its own steps of three.
    std::ofstream(out("runs.2-of-3.csv"), std::ios::binary)
        << shardRuns.substr(0, shardRuns.find("\n8,") + 1);
    notes.clear();
    EXPECT_EQ(sweep(1, Shard{2, 3}, true), 4);
    EXPECT_EQ(notes, std::vector<std::string>{
                         "sweep: 2 of 4 runs of shard 2/3 done; going on from run 8"});
    EXPECT_EQ(read(out("runs.2-of-3.csv")), shardRuns);

    // Rows without a record beside them, of whatever seed, are not gone on from.
    fs::remove(out("experiment.toml"));
    // The first row after the header, with its line end. Its first six characters are "1,1,1,", so
    // the text written below is run 1's row with the seed replaced by 7.
    const std::string firstRow =
        runs.substr(runs.find('\n') + 1, runs.find('\n', runs.find('\n') + 1) - runs.find('\n'));
    std::ofstream(out("runs.csv"), std::ios::binary)
        << runs.substr(0, runs.find('\n') + 1) << firstRow.substr(0, 6) << "7"
        << firstRow.substr(firstRow.find(',', 6));
    // Resume and replace together: the rows in the way may be overwritten, but none of them may be
    // counted as done, which runsDone checks before the sweep runs.
    SessionOptions replacing = options(std::nullopt, true);
    replacing.replace = true;
    notes.clear();
    SweepSession session = open(replacing);
    EXPECT_EQ(session.files.runsDone, 0);
    EXPECT_EQ(runSweepSession(session, 2, stop, [](std::int64_t, std::int64_t) {}), 12);
    EXPECT_EQ(notes, std::vector<std::string>{"sweep: " + d +
                                              " holds no sweep to resume; starting from run 1"});
    EXPECT_EQ(read(out("runs.csv")), runs);
}

// Damage from outside (a copy cut short, a lost block): a series that lacks one of its rows.
TEST_F(SweepFixture, ARunWhoseSeriesLacksARowIsRedoneOnResumeAndRefusedByMerge) {
    sweep(1);
    const std::string runs = read(out("runs.csv"));
    const std::string series = read(out("series.csv"));
    const std::vector<std::string> rows = lines(series);
    // The n-th row of a run's series, counted from 0; -1 for its last.
    const auto without = [&](const std::string& run, int n) {
        std::vector<std::size_t> ofRun;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // The comma keeps run "1" from also matching the rows of runs 10, 11 and 12.
            if (rows[i].starts_with(run + ",")) {
                ofRun.push_back(i);
            }
        }
        // at() throws if the run has too few rows, so a case that names a row that is not there
        // cannot pass unnoticed.
        const std::size_t gone = n < 0 ? ofRun.back() : ofRun.at(static_cast<std::size_t>(n));
        std::string text;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            text += i == gone ? "" : rows[i] + "\n";
        }
        return text;
    };
    struct Case {
        const char* what;
        std::string run;
        int row;
    };
    const Case cases[] = {
        {"run 12's final row", "12", -1},
        {"a row inside run 7", "7", 3},
        {"run 1's first row", "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(out("series.csv"), std::ios::binary) << without(c.run, c.row);
        EXPECT_EQ(sweep(2, std::nullopt, true), 12);
        EXPECT_EQ(read(out("runs.csv")), runs);
        EXPECT_EQ(read(out("series.csv")), series);
    }

    fs::remove(out("runs.csv"));
    fs::remove(out("series.csv"));
    for (std::int64_t k = 1; k <= 2; ++k) {
        sweep(1, Shard{k, 2});
    }
    const std::string shard = read(out("series.2-of-2.csv"));
    // Drops the final series row of the shard's last run. That run still has its row in the runs
    // file, which is why merge must call the shard damaged and not incomplete.
    const auto cut = shard.rfind('\n', shard.size() - 2) + 1;
    std::ofstream(out("series.2-of-2.csv"), std::ios::binary) << shard.substr(0, cut);
    expectMergeRefused("shard 2 of 2 is damaged");
    EXPECT_FALSE(fs::exists(out("series.csv")));
}

// A row edited by hand, or copied from a sweep on another seed, is not its run's.
TEST_F(SweepFixture, ARowThatIsNotItsRunsIsRedoneOnResumeAndRefusedByMerge) {
    sweep(1);
    const std::string runs = read(out("runs.csv"));
    const std::string series = read(out("series.csv"));
    // Run 5's row with one of its first four fields replaced.
    const auto edited = [&](std::size_t field, const std::string& value) {
        std::vector<std::string> rows = lines(runs);
        std::string& row = rows.at(5);
        std::size_t at = 0;
        for (std::size_t i = 0; i < field; ++i) {
            // Each step moves to the character after the next comma. For field 3, three steps end
            // at the start of the seed, and the replacement runs up to the comma that follows it.
            at = row.find(',', at) + 1;
        }
        row.replace(at, row.find(',', at) - at, value);
        std::string text;
        for (const std::string& r : rows) {
            text += r + "\n";
        }
        return text;
    };
    const std::string otherSeed = std::to_string(runSeed(98, 5));
    // Fields are counted from 0: 1 is the point, 2 the replicate, 3 the seed. The last case keeps
    // the right seed but adds ",0", so the four leading fields all agree and only the row's
    // further columns are shifted by one.
    for (const auto& [field, value] :
         {std::pair{3u, otherSeed}, std::pair{3u, std::string("-1")},
          std::pair{1u, std::string("1")}, std::pair{2u, std::string("3")},
          std::pair{3u, std::to_string(runSeed(99, 5)) + ",0"}}) {
        SCOPED_TRACE(value);
        std::ofstream(out("runs.csv"), std::ios::binary) << edited(field, value);
        notes.clear();
        EXPECT_EQ(sweep(2, std::nullopt, true), 12);
        // Rows 6 to 12 were right, yet they are redone too: a resume goes on from the first run
        // that fails the check, and keeps only what comes before it.
        EXPECT_EQ(notes.back(), "sweep: 4 of 12 runs done; going on from run 5");
        EXPECT_EQ(read(out("runs.csv")), runs);
        EXPECT_EQ(read(out("series.csv")), series);
    }

    fs::remove(out("runs.csv"));
    fs::remove(out("series.csv"));
    for (std::int64_t k = 1; k <= 2; ++k) {
        sweep(1, Shard{k, 2});
    }
    const std::string shard = read(out("runs.1-of-2.csv"));
    const std::string seed = std::to_string(runSeed(99, 5));
    // Shard 1 of 2 holds the odd runs, so run 5 is in it. Its seed is found by its digits and
    // replaced with the one that run 5 has in a sweep on seed 98.
    std::ofstream(out("runs.1-of-2.csv"), std::ios::binary)
        << shard.substr(0, shard.find(seed)) + otherSeed +
               shard.substr(shard.find(seed) + seed.size());
    expectMergeRefused("shard 1 of 2 is damaged: the row of run 5 in " + out("runs.1-of-2.csv") +
                       " is not that run's");
    std::ofstream(out("runs.1-of-2.csv"), std::ios::binary)
        << shard.substr(0, shard.find(seed)) + seed + ",0" +
               shard.substr(shard.find(seed) + seed.size());
    expectMergeRefused("shard 1 of 2 is damaged: the row of run 5");
    // The shard is made whole again first, so that the refusals below can come only from the
    // record. One record has the wrong seed and the other the wrong number of runs.
    std::ofstream(out("runs.1-of-2.csv"), std::ios::binary) << shard;
    for (const char* record :
         {"version=test\nseed=98\nruns=12\n", "version=test\nseed=99\nruns=2\n"}) {
        std::ofstream(out("sweep.txt"), std::ios::binary) << record;
        expectMergeRefused(out("sweep.txt") + " does not agree with experiment.toml");
    }
    EXPECT_FALSE(fs::exists(out("runs.csv")));
}

TEST_F(SweepFixture, AStopWritesNoMoreRowsAndEveryRowIsWhole) {
    // Raised before the session starts, so no run is done, but both files must still hold their
    // complete header lines.
    stop = true;
    EXPECT_EQ(sweep(4), 0);
    EXPECT_EQ(read(out("runs.csv")), sweepColumns(plan.experiment).runs);
    EXPECT_EQ(read(out("series.csv")), seriesHeader({}));
}

TEST_F(SweepFixture, AWriteErrorStopsTheSweepAndNamesTheFileAndKeepsTheWholeRuns) {
    // Opened before the failing calls are put in place, so the header and record writes are not
    // counted. With one job the writes come in a fixed order: run 1's series, run 1's row, run 2's
    // series, which is the third.
    SweepSession session = open(options());
    // Run 1's series and runs rows are written, then run 2's series rows fail.
    const testing::FailingCalls full(testing::FailingCalls::Call::write, ENOSPC, 3);
    try {
        runSweepSession(session, 1, stop, [](std::int64_t, std::int64_t) {});
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), out("series.csv"));
        EXPECT_EQ(std::string(e.what()), out("series.csv") + ": No space left on device");
    }
    // The sweep raises the caller's own flag on an error, which is how other workers would learn
    // to stop.
    EXPECT_TRUE(stop);
    const std::string runs = read(out("runs.csv"));
    // Two line ends: the header and run 1's row. Run 2's row must not be there, since its series
    // could not be written.
    EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), 2) << runs;
    EXPECT_TRUE(runs.ends_with('\n'));
}

// The system's calls, but the file at path is given other bytes whenever it is opened again.
class ChangedOnReopen : public SystemCalls {
  public:
    ChangedOnReopen(std::string path, std::string bytes)
        : path_(std::move(path)), bytes_(std::move(bytes)) {}

    int open(const char* path, int flags, mode_t mode) override {
        // The count goes up only when the path matches, as the right side is not evaluated
        // otherwise. The first open sees the file as it was; from the second on, the new bytes are
        // written just before the real open.
        if (path == path_ && opened_++ > 0) {
            std::ofstream(path_, std::ios::binary) << bytes_;
        }
        return SystemCalls::open(path, flags, mode);
    }

  private:
    std::string path_;
    std::string bytes_;
    int opened_ = 0;
    // Last among the fields, so that open cannot be called here before the path and bytes are set,
    // nor after they are destroyed.
    SystemCallsOverride override_{*this};
};

// A base file that changes while the sweep sets up: the copy in the directory is what ran.
TEST_F(SweepFixture, TheRecordedBaseFileIsTheOneTheRunsStartFrom) {
    const std::string base = dir.string() + ".dat";
    // The old file is removed first, so each call starts from no file and the result depends on
    // peakLevel alone.
    const auto baseBytes = [&](const char* peakLevel) {
        fs::remove(base);
        EXPECT_FALSE(editParameterFile(base, {{"peakLevel", peakLevel}}));
        return read(base);
    };
    const std::string changed = baseBytes("12000");
    // The order of these two calls matters: the second leaves the 9000 version on disk, which is
    // the one the sweep must open first.
    const std::string first = baseBytes("9000");
    std::ofstream(toml, std::ios::binary)
        << "params = \"" << fs::path(base).filename().string()
        << "\"\n[vary]\ndoseCount = [1, 2]\n[run]\nseed = 1\nuntil = 10\n";
    SweepPlan ran;
    {
        const ChangedOnReopen calls(base, changed);
        // The session ends within the block and only its plan is kept. Were the base opened once
        // for the plan and again for the copy, params.dat would hold 12000 while the runs used
        // 9000.
        ran = open(options()).plan;
    }
    fs::remove(base);
    EXPECT_EQ(ran.base.peakLevel, 9000);
    EXPECT_EQ(read(out("params.dat")), first);
    Parameters recorded;
    Colony colony = makeColony();
    loadParameters(read(out("params.dat")), recorded, colony);
    EXPECT_EQ(recorded, ran.base);
}

TEST_F(SweepFixture, ADirectoryOfAnotherSweepIsRefusedUnlessForced) {
    sweep(2);
    // In order: the experiment's text, the base parameter bytes, the version, the seed and the
    // number of runs. It differs from the fixture's sweep in more than its text.
    const SweepRecord other{"another experiment\n", "", "test", 1, 3};
    // The last argument is the force. The refusal has to come before anything is written, so the
    // old experiment.toml is compared straight after it.
    EXPECT_THROW(prepareSweepDirectory(dir.string(), other, "v\n", false), SweepError);
    EXPECT_EQ(read(out("experiment.toml")), plan.experiment.text);
    prepareSweepDirectory(dir.string(), other, "v\n", true);
    EXPECT_EQ(read(out("experiment.toml")), other.experiment);
    EXPECT_FALSE(fs::exists(out("runs.csv"))) << "the old sweep's rows are gone";
    const auto record = readSweepRecord(dir.string());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->seed, 1u);
    EXPECT_EQ(record->runs, 3);

    // Files a sweep would overwrite, with no sweep record beside them.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(out("runs.csv")) << "precious\n";
    EXPECT_THROW(prepareSweepDirectory(dir.string(), other, "v\n", false), SweepError);
    EXPECT_EQ(read(out("runs.csv")), "precious\n");

    // A record and variants without experiment.toml: a shard of the same sweep, starting.
    fs::remove(out("runs.csv"));
    // These lines agree with the record in other. Without experiment.toml and without any rows,
    // such a directory is a setup still under way and is accepted without force.
    std::ofstream(out("sweep.txt")) << "version=test\nseed=1\nruns=3\n";
    std::ofstream(out("variants.csv")) << "v\n";
    EXPECT_NO_THROW(prepareSweepDirectory(dir.string(), other, "v\n", false));

    // The same experiment file on another base parameter file is another experiment.
    SweepRecord onBase = other;
    // Only the base bytes differ from other, so this refusal shows that they are part of what
    // makes two experiments the same.
    onBase.params = std::string(408, '\1');
    EXPECT_THROW(prepareSweepDirectory(dir.string(), onBase, "v\n", false), SweepError);
    prepareSweepDirectory(dir.string(), onBase, "v\n", true);
    EXPECT_EQ(read(out("params.dat")), onBase.params) << "a copy of the base";
    EXPECT_TRUE(sameExperiment(*readSweepRecord(dir.string()), onBase));
    EXPECT_NO_THROW(prepareSweepDirectory(dir.string(), onBase, "v\n", false));
}

TEST_F(SweepFixture, AReplacementCutShortLeavesNoOldExperimentBesideTheNewRecord) {
    sweep(2);
    const SweepRecord other{"another experiment\n", "", "test", 1, 3};
    {
        // sweep.txt is written, variants.csv is not.
        const testing::FailingCalls calls(testing::FailingCalls::Call::rename, EIO, 2);
        EXPECT_THROW(prepareSweepDirectory(dir.string(), other, "v\n", true), FileError);
    }
    // The old experiment.toml has to go before the new sweep.txt is in place. If it stayed, a stop
    // here would pair the old experiment with the new seed and run count; as it is, the directory
    // reads as holding no sweep.
    EXPECT_FALSE(fs::exists(out("experiment.toml")));
    EXPECT_FALSE(readSweepRecord(dir.string()).has_value());
}

// The refusals themselves run between real processes (sweep_lock.sh); here, what is said.
TEST_F(SweepFixture, ADirectoryInUseIsRefusedAndOneWithoutLocksGoesOnWithAWarning) {
    fs::create_directories(dir);
    {
        // Held by this same process. A flock lock belongs to the open file, not to the process, so
        // the session's own open of sweep.lock still meets it, and the process number in the
        // message is this one's.
        const FileLock held(out("sweep.lock"), FileLock::Kind::exclusive);
        try {
            open(options());
            ADD_FAILURE() << "a sweep went on in a directory in use";
        } catch (const SweepError& e) {
            EXPECT_EQ(std::string(e.what()),
                      dir.string() + " is in use by another sweep or merge (process " +
                          std::to_string(getpid()) + " holds sweep.lock); wait for it to end");
        }
        EXPECT_FALSE(fs::exists(out("experiment.toml")));
    }
    // From here to the end of the test each attempt to lock fails as on a file system without
    // locks. The held lock above was released with its block, so it plays no part.
    const testing::FailingCalls noLocks(testing::FailingCalls::Call::flock, ENOLCK);
    EXPECT_EQ(sweep(2, Shard{1, 2}), 6);
    EXPECT_EQ(sweep(2, Shard{2, 2}), 6);
    std::vector<std::string> merged;
    mergeShards(dir.string(), [&](const std::string& line) { merged.push_back(line); });
    const std::string warning = dir.string() +
                                " cannot be locked on this file system; nothing keeps a second "
                                "sweep or merge of it out, so start only one";
    // One warning for each of the two shard sweeps, and none from the attempt that was refused.
    // Merge has its own listener, and its warning differs only in the first word.
    EXPECT_EQ(notes, std::vector<std::string>(2, "sweep: " + warning));
    EXPECT_EQ(merged, std::vector<std::string>{"merge: " + warning});
}

TEST(SweepPlan, APointTheRunCheckRefusesIsNamedWithItsValues) {
    Experiment e;
    // One name by two values by one value gives two points. In point 1, 40 is above 10 and passes;
    // in point 2, 40 is below 50. The name is held with the single byte 0x82, and the message must
    // show it as é.
    e.vary = {{"breederPool.1.name", {"R\x82sistant"}},
              {"stage1End", {"10", "50"}},
              {"stage2End", {"40"}}};
    try {
        makeSweepPlan(e, 1);
        FAIL() << "accepted";
    } catch (const SweepError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "grid point 2 (breederPool.1.name=R\u00E9sistant, stage1End=50, stage2End=40): "
                  "stage2End is 40; it must be above stage1End (50)");
    }
    // With nothing varied, the values in [set] must still be checked.
    e.vary.clear();
    e.set = {{"peakLevel", "0"}};
    EXPECT_THROW(makeSweepPlan(e, 1), SweepError);
}

// A grid of a billion points takes minutes to check: the check tells how far it has come.
TEST(SweepPlan, TheCheckOfALargeGridReportsItsProgress) {
    Experiment e;
    e.vary = {{"mutationOdds", {}}, {"killLevelNormal", {"6000", "9000"}}};
    for (int odds = 1; odds <= 32'767; ++odds) {
        e.vary[0].values.push_back(std::to_string(odds));
    }
    std::vector<std::int64_t> checked;
    makeSweepPlan(e, 1, [&](std::int64_t done, std::int64_t points) {
        EXPECT_EQ(points, 65'534);
        checked.push_back(done);
    });
    // 32,767 odds by two levels is 65,534 points, just under the step of 65,536 between reports,
    // so only the start and the end are told.
    EXPECT_EQ(checked, (std::vector<std::int64_t>{0, 65'534}));
    e.vary[1].values.push_back("12000");
    checked.clear();
    makeSweepPlan(e, 1, [&](std::int64_t done, std::int64_t) { checked.push_back(done); });
    // A third level makes 98,301 points, which passes the step once and adds one report between
    // the first and the last.
    EXPECT_EQ(checked, (std::vector<std::int64_t>{0, 65'536, 98'301}));
}

// A named point's values go over [set], and a point is named by its label or its place.
TEST(SweepPlan, NamedPointsSetOverTheBaseAndAreNamedInMessages) {
    Experiment e;
    e.set = {{"doseCount", "3"}, {"riseTicks", "300"}};
    // The second and third points have no label, so messages must call them by their place, as in
    // "[[point]] 3". Places count from 1.
    e.points = {{"packed", {{"doseIntervalTicks", "100"}}},
                {"", {{"doseCount", "1"}, {"doseIntervalTicks", "100"}}},
                {"", {{"doseIntervalTicks", "300"}}}};
    e.vary = {{"mutationOdds", {"10", "40"}}};
    const SweepPlan plan = makeSweepPlan(e, 1);
    // Three named points by two odds. The odds change fastest, so grid points 1 and 2 are
    // "packed", 3 and 4 the second point, 5 and 6 the third.
    EXPECT_EQ(plan.grid.points(), 6);
    Parameters p;
    Colony colony = makeColony();
    EXPECT_EQ(pointParameters(plan, 4, p, colony), std::nullopt);
    EXPECT_EQ(p.doseCount, 1);
    EXPECT_EQ(p.doseIntervalTicks, 100);
    EXPECT_EQ(p.mutationOdds, 40);
    // The same p is used again on purpose. Point 4 set doseCount to 1, and point 5 does not name
    // it, so it must come back as the 3 from [set] and not linger from the earlier call.
    EXPECT_EQ(pointParameters(plan, 5, p, colony), std::nullopt);
    EXPECT_EQ(p.doseCount, 3);
    // One dose has no interval, so the second point is not in the trap.
    ASSERT_EQ(plan.warnings.size(), 4u);
    // The warnings are for grid points 1, 2, 5 and 6. The third named point counts because its
    // interval of 300 equals riseTicks, and "at most" includes equality.
    EXPECT_EQ(plan.warnings[0].rfind("grid point 1 (point \"packed\", mutationOdds=10): "
                                     "doseIntervalTicks 100 is at most riseTicks 300",
                                     0),
              0u)
        << plan.warnings[0];
    EXPECT_EQ(plan.warnings[3].rfind("grid point 6 ([[point]] 3, mutationOdds=40): ", 0), 0u)
        << plan.warnings[3];

    EXPECT_EQ(plan.trappedPoints, 4);

    // A grid of many points in the trap keeps the first warnings and counts the rest.
    Experiment many;
    // A rise of 32,767 ticks is longer than every interval from 1 to 1000, so all 1000 points are
    // in the trap and the list must stop at its limit while the count goes on.
    many.set = {{"riseTicks", "32767"}};
    many.vary = {{"doseIntervalTicks", {}}};
    for (int ticks = 1; ticks <= 1000; ++ticks) {
        many.vary[0].values.push_back(std::to_string(ticks));
    }
    const SweepPlan large = makeSweepPlan(many, 1);
    EXPECT_EQ(large.trappedPoints, 1000);
    EXPECT_EQ(large.warnings.size(), SweepPlan::warningsKept);

    // Changes only the second named point. Its first place in the grid is point 3, and points 1
    // and 2 still pass, so the check has to stop there and name it by place.
    e.points[1].set.emplace_back("stage2End", "5");
    try {
        makeSweepPlan(e, 1);
        FAIL() << "accepted";
    } catch (const SweepError& error) {
        EXPECT_EQ(
            std::string(error.what()).rfind("grid point 3 ([[point]] 2, mutationOdds=10): ", 0), 0u)
            << error.what();
    }
}

}  // namespace
}  // namespace selva
