/*
 * Checks the text a run log is made of, first the header and data line as plain strings, then both
 * as written through an Output. The file tests set up the fixture's params and state, point
 * run.log at a target and call writeRunLog once. A failing write must surface as a FileError.
 */
#include "sim/run_log.hpp"

#include <fcntl.h>

#include "io/file_error.hpp"
#include "memory_file.hpp"
#include "run_fixture.hpp"
#include "support/failing_calls.hpp"
#include "support/temp_directory.hpp"

namespace selva {
namespace {

TEST(RunLog, TheHeaderNamesTheVariantsInLifespanBreederMotilityOrder) {
    Parameters p;
    Colony colony = makeColony();
    applyDefaults(p, colony);
    // Leading and double spaces must survive into the header, while the short name gains no
    // trailing padding there.
    p.breederPool[0].name = makeName("  two  words");
    EXPECT_EQ(runLogHeader(p),
              "\"Time\",\"Alive\",\"Natural deaths\",\"A/biotic deaths\",\"A/biotic level\","
              "\"Longevity\",\"Three score and ten\",\"Quickfader\","
              "\"  two  words\",\"Normal\",\"Prolific\","
              "\"Speedy\",\"Rambler\",\"Snail\",\"No resistance\",\"Resistant\"\r\n");
}

TEST(RunLog, ADataLineCountsTheColonyAsItStands) {
    RunState s;
    // Ticks divide by 5 and round down: 152 gives 30 s.
    s.tick = 152;
    s.alive = 3;
    s.antibioticLevel = 4321;
    Census counts;
    counts.naturalDeaths = 5;
    counts.antibioticDeaths = 6;
    // Each group of three adds up to the 3 alive, as do normal and resistant.
    counts.lifespan = {1, 0, 2};
    counts.breeder = {0, 3, 0};
    counts.motility = {2, 1, 0};
    counts.normal = 2;
    counts.resistant = 1;
    EXPECT_EQ(runLogLine(s, counts), "30,3,5,6,4321,1,0,2,0,3,0,2,1,0,2,1\r\n");
}

struct RunLogFile : testing::RunFixture {};

TEST_F(RunLogFile, ANameHoldingANulIsWrittenWholeAndTheHeaderKeepsItsLineEnd) {
    // The explicit length 9 keeps the NUL and what follows it; a plain literal would end at
    // "Long".
    params.lifespanPool[0].name = makeName(std::string_view("Long\0vity", 9));
    testing::MemoryFile out;
    // run.log is a bare pointer, so the target must outlive the write.
    run.log = &out.output;
    params.outputEnabled = 1;
    params.outputIntervalTicks = 5;
    state.births = 1;
    state.alive = 1;
    writeRunLog(run);
    const std::string written = out.text();
    EXPECT_EQ(written.substr(0, written.find("\r\n") + 2), runLogHeader(params));
    // Length 11 is the nine name bytes and two quotes.
    EXPECT_NE(written.find(std::string("\"Long\0vity\"", 11)), std::string::npos);
    EXPECT_NE(written.find("\r\n0,1,"), std::string::npos) << "the first line on a line of its own";
}

TEST_F(RunLogFile, AFailedWriteNamesTheFileAndTheReason) {
    const testing::TempDirectory dir("selva-run-log");
    Output log(openRegular("output.dat", O_WRONLY | O_CREAT | O_TRUNC));
    run.log = &log;
    state.births = 1;
    state.alive = 1;
    // Made after the file is opened, and from here on a write reports a full disk.
    const testing::FailingCalls full(testing::FailingCalls::Call::write, ENOSPC);
    try {
        writeRunLog(run);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), "output.dat");
        EXPECT_EQ(std::string(error.what()), "output.dat: No space left on device");
    }
}

}  // namespace
}  // namespace selva
