/*
 * Runs whole batches through runBatch and checks their status, end line, logs, dumps and messages.
 * The fixture's run() leaves the text of the two output streams in out and err, which the next run
 * replaces, so a test copies what it compares later. The status is 0 for a finished run, 1 for
 * input or files that cannot be used, and 2 for options that clash.
 */
#include "app/batch.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "app/command_fixture.hpp"
#include "store/run_parameters.hpp"
#include "support/failing_calls.hpp"

namespace selva {
namespace {

namespace fs = std::filesystem;

struct Batch : CommandFixture {
    int run(const BatchOptions& options) {
        return capture([&](std::FILE* o, std::FILE* e) { return runBatch(options, o, e); });
    }
};

TEST_F(Batch, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
    BatchOptions options;
    options.script.until = 600;
    std::string dumps[3];
    // Two equal seeds and a different one: equal dumps alone would also come from a run that
    // ignored its seed.
    const std::uint64_t seeds[] = {42, 42, 43};
    for (int i = 0; i < 3; ++i) {
        options.script.seed = seeds[i];
        options.dump = file("dump" + std::to_string(i) + ".csv");
        ASSERT_EQ(run(options), 0) << err;
        dumps[i] = read(*options.dump);
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_NE(dumps[0], dumps[2]);
    // rfind from position 0 can match only at the very start, so this asks whether the dump begins
    // with the text; the tests below use it the same way.
    EXPECT_EQ(dumps[0].rfind("index,position,genome,deathTick,divisionTick\n1,", 0), 0u);
    // The header and the first entry make two lines, so a third shows a birth.
    EXPECT_GT(std::count(dumps[0].begin(), dumps[0].end(), '\n'), 2) << "the colony grew";
    EXPECT_EQ(err, "") << "a given seed is not printed";
}

// End states of whole runs, worked out independently of this code, draw for draw.
TEST_F(Batch, ReproducesKnownRuns) {
    struct Case {
        std::uint64_t seed;
        std::optional<std::int32_t> until;
        std::vector<std::int32_t> regimenAt;
        const char* end;
    };
    // The first case has no until and runs on to the births limit; the other two end at the Esc
    // check of their until tick, well short of it.
    const Case cases[] = {
        {1,
         std::nullopt,
         {},
         "end=births-limit tick=3384 births=20000 alive=19988 level=0 doses=0"},
        {42, 2600, {100, 150, 900}, "end=esc tick=2600 births=1 alive=0 level=8085 doses=4"},
        {0, 3200, {2200, 2300}, "end=esc tick=3200 births=156 alive=34 level=9933 doses=2"},
    };
    for (const Case& c : cases) {
        BatchOptions options;
        options.script.seed = c.seed;
        options.script.until = c.until;
        options.script.regimenAt = c.regimenAt;
        ASSERT_EQ(run(options), 0) << err;
        // The whole of standard output is compared, so a stray line fails as well.
        EXPECT_EQ(out, std::string(c.end) + "\n") << "seed " << c.seed;
    }
}

TEST_F(Batch, EndsAtTheEscCheckOfTheGivenTick) {
    BatchOptions options;
    options.script.seed = 1;
    // Tick 0 is the earliest end: the colony is still the seed alone, births=1 and alive=1.
    options.script.until = 0;
    options.dump = "-";
    ASSERT_EQ(run(options), 0) << err;
    // The seed's timers come from the program-start state, whatever the run's seed.
    const std::string seedLine = out.substr(out.find('\n') + 1);
    // Under the dump's header these are index 1, position 1340 and genome 2220.
    EXPECT_EQ(seedLine.rfind("1,1340,2220,", 0), 0u) << out;
    EXPECT_EQ(err, "end=esc tick=0 births=1 alive=1 level=0 doses=0\n");

    options.script.seed = 2;
    ASSERT_EQ(run(options), 0);
    // Compares the entry's timers too, which the check of its first three columns leaves open.
    EXPECT_EQ(out.substr(out.find('\n') + 1), seedLine);
}

TEST_F(Batch, CsvOnStandardOutputSendsTheEndLineToStandardError) {
    const std::string endLine = "end=esc tick=11 births=1 alive=1 level=0 doses=0\n";
    struct Case {
        const char* log;
        const char* dump;
        const char* csvStart;
    };
    // A null csvStart marks the case whose table goes to a file; there the end line stays on
    // standard output and standard error is empty.
    const Case cases[] = {
        {"-", nullptr, "\"Time\",\"Alive\""},
        {nullptr, "-", "index,position,genome"},
        {nullptr, "colony.csv", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.log ? "log " : "") + (c.dump ? c.dump : ""));
        BatchOptions options;
        options.script.seed = 3;
        options.script.until = 11;
        if (c.log != nullptr) {
            options.log = c.log;
            options.logInterval = 5;
        }
        if (c.dump != nullptr) {
            options.dump = std::string(c.dump) == "-" ? "-" : file(c.dump);
        }
        ASSERT_EQ(run(options), 0) << err;
        if (c.csvStart == nullptr) {
            EXPECT_EQ(out, endLine);
            EXPECT_EQ(err, "");
            continue;
        }
        EXPECT_EQ(out.rfind(c.csvStart, 0), 0u) << out;
        // An end line among the rows would break the table for whatever reads it.
        EXPECT_EQ(out.find("end="), std::string::npos) << out;
        EXPECT_EQ(err, endLine);
    }

    // Two tables in one stream would be no CSV at all.
    BatchOptions both;
    both.log = "-";
    both.logInterval = 5;
    both.dump = "-";
    // The clash gives 2 rather than 1, and not even a header reaches standard output.
    EXPECT_EQ(run(both), 2);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("cannot both write to standard output"), std::string::npos) << err;
}

TEST_F(Batch, SetOverridesTheParameterFileAndTheDefaults) {
    // A file with a shorter regimen, written as the program's Exit would.
    const std::string shortRegimen = file("short.dat");
    ASSERT_EQ(editParameterFile(shortRegimen, {{"doseCount", "1"}, {"peakLevel", "7000"}}),
              std::nullopt);
    BatchOptions options;
    options.script.seed = 42;
    options.script.until = 2600;
    // The press at tick 100 starts a regimen, without which doseCount and peakLevel would have
    // nothing to show in the end line.
    options.script.regimenAt = {100};
    ASSERT_EQ(run(options), 0) << err;
    const std::string defaults = out;

    options.params = shortRegimen;
    ASSERT_EQ(run(options), 0) << err;
    const std::string fromFile = out;
    // Needed for the checks below: if the file changed nothing, they would pass whichever source
    // won.
    EXPECT_NE(fromFile, defaults);

    options.params.reset();
    // peakLevel comes twice, first as 1 and then as 7000, with another name between; the
    // assignments alone must reach the file's result.
    options.set = {{"peakLevel", "1"}, {"doseCount", "1"}, {"peakLevel", "7000"}};
    ASSERT_EQ(run(options), 0) << err;
    EXPECT_EQ(out, fromFile) << "the last assignment of a name wins";

    options.params = shortRegimen;
    // These replace the file's 1 and 7000, so the end line must be that of the run without a file.
    options.set = {{"doseCount", "4"}, {"peakLevel", "10000"}};
    ASSERT_EQ(run(options), 0) << err;
    EXPECT_EQ(out, defaults) << "assignments come after the file";
}

TEST_F(Batch, RefusesAssignmentsARunCannotUse) {
    // 408 bytes are 17 records of 24 bytes, so the size is that of a whole parameter file and only
    // the values can be refused.
    std::string zeroOdds(408, '\0');
    write(file("zero.dat"), zeroOdds);
    struct Case {
        std::optional<std::string> params;
        Assignments set;
        const char* message;
    };
    // Some values are refused by themselves, others only beside another: stage1End=50 fails
    // because stage2End is 40. That message names the starting values and the assignment at fault,
    // but not the pool name set along with it.
    const Case cases[] = {
        {std::nullopt, {{"peakLevel", "0"}}, "peakLevel=0: peakLevel must be a whole number"},
        {std::nullopt,
         {{"peakLeve", "5"}},
         "unknown parameter \"peakLeve\"; did you mean peakLevel?"},
        {std::nullopt,
         {{"stage1End", "50"}, {"motilityPool.1.name", "Fast"}},
         "the defaults with stage1End=50: stage2End is 40; it must be above stage1End (50)"},
        {std::nullopt, {{"motilityPool.1.name", "5\u20AC"}}, "U+20AC) has no code page 437 code"},
        {file("zero.dat"),
         {{"seedGenome", "2220"}},
         "zero.dat with seedGenome=2220: motilityPool.1.low"},
        {std::nullopt,
         {{"birthsLimit", "20001"}},
         "birthsLimit=20001: birthsLimit must be a whole number from 1 to 20000"},
        {std::nullopt, {{"birthsLimit", "0"}}, "birthsLimit=0: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        BatchOptions options;
        options.script.seed = 1;
        options.script.until = 1;
        options.params = c.params;
        options.set = c.set;
        EXPECT_EQ(run(options), 1);
        EXPECT_EQ(out, "");
        // Searched for rather than compared whole, since more text, such as a file's path, may
        // stand around it.
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// A lower limit cuts the very same run short: its log is the default run's, line for line, up
// to the tick the limit was reached.
TEST_F(Batch, AMovedBirthsLimitEndsTheSameRunSooner) {
    BatchOptions options;
    options.script.seed = 1;
    options.log = file("whole.csv");
    // An interval of 1 lets the logs be compared tick by tick.
    options.logInterval = 1;
    ASSERT_EQ(run(options), 0) << err;
    const std::string whole = read(*options.log);
    EXPECT_EQ(out, "end=births-limit tick=3384 births=20000 alive=19988 level=0 doses=0\n");

    // 5000 cuts the run short, while 20000 is the limit the default run reached and must change
    // nothing.
    for (const char* limit : {"5000", "20000"}) {
        SCOPED_TRACE(limit);
        options.set = {{"birthsLimit", limit}};
        options.log = file(std::string("cut") + limit + ".csv");
        ASSERT_EQ(run(options), 0) << err;
        EXPECT_EQ(out.rfind("end=births-limit tick=", 0), 0u) << out;
        // The space after the number keeps births=5000 from matching a longer number.
        EXPECT_NE(out.find(std::string(" births=") + limit + " "), std::string::npos) << out;
        const std::string cut = read(*options.log);
        EXPECT_EQ(whole.rfind(cut, 0), 0u) << "the log is a beginning of the default run's";
    }
    // A log that was not cut at all would also pass as a beginning, so the size must be smaller
    // too.
    EXPECT_LT(read(file("cut5000.csv")).size(), whole.size());
    EXPECT_EQ(read(file("cut20000.csv")), whole);
}

TEST_F(Batch, NamesFromTheShellAreUtf8) {
    // A name never changes a run, but a name without a code page 437 code is refused above.
    BatchOptions options;
    options.script.seed = 1;
    options.script.until = 30;
    // Code page 437 has both é and Θ, unlike the euro sign refused above.
    options.set = {{"lifespanPool.1.name", "Caf\u00E9 \u0398"}};
    EXPECT_EQ(run(options), 0) << err;
}

TEST_F(Batch, StopsWhenTheColonyDiesOutWhenAsked) {
    BatchOptions options;
    options.script.seed = 42;
    options.script.until = 2600;
    options.script.regimenAt = {100, 150, 900};
    ASSERT_EQ(run(options), 0) << err;
    EXPECT_EQ(out, "end=esc tick=2600 births=1 alive=0 level=8085 doses=4\n");
    // The same run now ends at tick 280, when the colony is dead, instead of going on to 2600. The
    // press at 900 never comes, which leaves one dose in place of four.
    options.stopWhenExtinct = true;
    ASSERT_EQ(run(options), 0) << err;
    EXPECT_EQ(out, "end=extinct tick=280 births=1 alive=0 level=5941 doses=1\n");
    // At tick 200 the colony still lives, so the Esc check comes first and the end is esc, not
    // extinct.
    options.script.until = 200;
    ASSERT_EQ(run(options), 0) << err;
    EXPECT_EQ(out.rfind("end=esc tick=200 ", 0), 0u) << "alive at 200: " << out;
}

TEST_F(Batch, PressesF1AfterTheLevelStepOfEachListedTick) {
    BatchOptions options;
    options.script.seed = 3;
    options.script.until = 10;
    // The ticks are not in order: the press at 0 must still be made, and it gives the one dose.
    options.script.regimenAt = {5, 0};  // the press at 5 comes while the regimen runs
    ASSERT_EQ(run(options), 0) << err;
    EXPECT_EQ(out, "end=esc tick=10 births=1 alive=1 level=298 doses=1\n");
}

TEST_F(Batch, WritesTheRunLogWithCrLfLines) {
    BatchOptions options;
    options.script.seed = 3;
    options.script.until = 11;
    options.log = file("log.csv");
    options.logInterval = 5;
    ASSERT_EQ(run(options), 0) << err;
    const std::string log = read(*options.log);
    EXPECT_EQ(log.rfind("\"Time\",\"Alive\"", 0), 0u);
    // The header and the samples at ticks 0, 5 and 10 make four lines; the run ends at 11, before
    // a sample at 15.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\r'), 4);
    // The line ends on both sides hold the match to one whole row, so all 16 columns of tick 0 are
    // compared.
    EXPECT_NE(log.find("\r\n0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n"), std::string::npos) << log;
}

TEST_F(Batch, PrintsTheClockSeedSoThatTheRunCanBeRepeated) {
    BatchOptions options;
    // No seed is given, so the batch picks one and has to print it.
    options.script.until = 300;
    options.dump = file("first.csv");
    ASSERT_EQ(run(options), 0);
    ASSERT_EQ(err.rfind("seed: ", 0), 0u) << err;
    const std::string firstEnd = out;
    // The number starts after the 6 characters of "seed: ", and stoull stops at the first
    // character that is no digit.
    options.script.seed = std::stoull(err.substr(6));
    options.dump = file("again.csv");
    ASSERT_EQ(run(options), 0);
    EXPECT_EQ(out, firstEnd);
    EXPECT_EQ(read(file("first.csv")), read(file("again.csv")));
}

TEST_F(Batch, RefusesFilesItCannotUseAndParametersARunCannotUse) {
    struct Case {
        const char* what;
        std::string params;
        std::string contents;  // written to params when not empty
        std::string dump;
        const char* message;
    };
    std::string badSeed(408, '\0');
    // Record 9, counted from 0, starts at byte 216. Its first two bytes are the position, low byte
    // first: 3C 05 is 0x053C, or 1340. The rest stays zero, the odds included.
    badSeed[9 * 24] = static_cast<char>(0x3C);  // position 1340, genome 0
    badSeed[9 * 24 + 1] = 0x05;
    const Case cases[] = {
        {"missing parameter file", file("none.dat"), "", "", "none.dat: No such file or directory"},
        {"odds of zero and no seed", file("zero.dat"), badSeed, "",
         "zero.dat: motilityPool.1.low is 0"},
        {"dump into a missing folder", "", "", file("no/dump.csv"), "no/dump.csv: No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchOptions options;
        options.script.seed = 1;
        options.script.until = 1;
        if (!c.params.empty()) {
            options.params = c.params;
        }
        // The missing file's case has no contents, so nothing creates none.dat.
        if (!c.contents.empty()) {
            std::ofstream(c.params, std::ios::binary) << c.contents;
        }
        if (!c.dump.empty()) {
            options.dump = c.dump;
        }
        EXPECT_EQ(run(options), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(Batch, AFailedWriteNamesTheFileOrStandardOutput) {
    BatchOptions options;
    options.script.seed = 1;
    options.script.until = 100;
    options.dump = file("dump.csv");
    {
        // Lives only within this block, so that the checks and the second run below come after it.
        const testing::FailingCalls full(testing::FailingCalls::Call::write, ENOSPC);
        EXPECT_EQ(run(options), 1);
    }
    EXPECT_EQ(err, "selvagorium: " + file("dump.csv") + ": No space left on device\n");

    options.dump = "-";
    // On Linux /dev/full opens like any file but fails writes with ENOSPC, so it stands in for a
    // full standard output.
    std::FILE* stdoutFull = std::fopen("/dev/full", "w");
    ASSERT_NE(stdoutFull, nullptr);
    // Calls capture directly, as run() would hand runBatch the captured stream in place of
    // stdoutFull.
    capture([&](std::FILE*, std::FILE* e) { return runBatch(options, stdoutFull, e); });
    std::fclose(stdoutFull);
    EXPECT_EQ(err, "selvagorium: standard output: No space left on device\n");
}

TEST_F(Batch, AnEmptyParameterFileGivesTheDefaultsAndIsNotWritten) {
    // The temporary stream creates the file and closes it at once, leaving it there with no bytes.
    std::ofstream(file("empty.dat"));
    BatchOptions options;
    options.script.seed = 9;
    options.script.until = 200;
    options.params = file("empty.dat");
    ASSERT_EQ(run(options), 0) << err;
    const std::string withFile = out;
    options.params.reset();
    ASSERT_EQ(run(options), 0);
    EXPECT_EQ(out, withFile);
    // Taking the defaults for an empty file must not fill it with them.
    EXPECT_EQ(fs::file_size(file("empty.dat")), 0u);
}

}  // namespace
}  // namespace selva
