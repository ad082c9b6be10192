/*
 * Feeds loadRunParameters a file or the defaults plus a list of assignments, and checks the three
 * ways it can end: nothing returned when the numbers can be run, a message when they cannot, a
 * FileError when the file is missing. Assignments go over the starting numbers in list order, and
 * how the numbers fit together is judged afterwards, so a file refused alone can pass with them.
 * The file itself is left as it was.
 */
#include "store/run_parameters.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "io/file_error.hpp"
#include "model/parameter_names.hpp"
#include "support/scratch_directory.hpp"

namespace selva {
namespace {

namespace fs = std::filesystem;

struct RunParameters : ::testing::Test {
    testing::ScratchDirectory scratch{"selva-run-params"};
    // dir reads scratch, so it has to stay declared after it.
    fs::path dir = scratch.path();
    Parameters params;
    Colony colony = makeColony();

    std::string file(const char* name) const { return (dir / name).string(); }
};

TEST_F(RunParameters, TheFileThenTheAssignmentsInOrderThenTheCheck) {
    // Zero odds and no seed: refused alone, usable once the assignments mend it.
    std::string zeros(408, '\0');
    std::ofstream(file("zero.dat"), std::ios::binary) << zeros;
    Assignments mend{{"seedPosition", "1340"}, {"seedGenome", "2220"}};
    // Every number the run check wants at least 1 (a pool's high at least 2, below).
    for (const ScalarParameter& scalar : scalarParameters) {
        mend.emplace_back(scalar.name, "1");
    }
    for (const PoolParameter& pool : poolParameters) {
        for (int v = 1; v <= 3; ++v) {
            mend.emplace_back(poolPartName(pool, v, "low"), "1");
        }
    }
    mend.emplace_back("peakLevel", "77");
    EXPECT_EQ(loadRunParameters(file("zero.dat"), {}, params, colony),
              file("zero.dat") + ": motilityPool.1.low is 0; it must be at least 1");
    // breederPool and lifespanPool now have lows of 1 but still the file's highs of 0.
    EXPECT_NE(loadRunParameters(file("zero.dat"), mend, params, colony), std::nullopt)
        << "pools need their high above their low";
    for (const char* pool : {"breederPool", "lifespanPool"}) {
        for (const char* v : {"1", "2", "3"}) {
            mend.emplace_back(std::string(pool) + "." + v + ".high", "2");
        }
    }
    // stage2End must be above stage1End, so a 1 for both would not do.
    mend.emplace_back("stage2End", "2");
    mend.emplace_back("stage3End", "3");
    EXPECT_EQ(loadRunParameters(file("zero.dat"), mend, params, colony), std::nullopt);
    EXPECT_EQ(params.peakLevel, 77) << "the later assignment wins";
    EXPECT_EQ(params.breederPool[0].high, 2);
    EXPECT_EQ(colony[1].genome, 2220);
    EXPECT_EQ(colony[seedSlot].position, 1340);
    EXPECT_EQ(fs::file_size(file("zero.dat")), 408u);
    EXPECT_EQ(std::ifstream(file("zero.dat")).get(), 0) << "never written";
}

TEST_F(RunParameters, ARefusalNamesTheSourceAndTheNumbersSet) {
    struct Case {
        Assignments set;
        std::optional<std::string> message;
    };
    // The source reads "the defaults with" and then the numbers set, in the order given;
    // breederPool.1.name is left out. Above means strictly above: 600 against 600 and 40 against
    // 40 are refused. Odds of 0 are outside their own range, so that message names just the
    // assignment.
    const Case cases[] = {
        {{}, std::nullopt},
        {{{"doseCount", "2"}, {"breederPool.1.name", "X"}}, std::nullopt},
        {{{"breederPool.1.name", "X"}, {"breederPool.1.high", "600"}},
         "the defaults with breederPool.1.high=600: breederPool.1.high is 600; it must be above "
         "breederPool.1.low (600)"},
        {{{"stage1End", "40"}, {"mutationOdds", "3"}},
         "the defaults with stage1End=40, mutationOdds=3: stage2End is 40; it must be above "
         "stage1End (40)"},
        {{{"mutationOdds", "0"}},
         "mutationOdds=0: mutationOdds must be a whole number from 1 "
         "to 32767"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loadRunParameters(std::nullopt, c.set, params, colony), c.message);
    }
}

TEST_F(RunParameters, AMissingFileIsAFileError) {
    EXPECT_THROW(loadRunParameters(file("none.dat"), {}, params, colony), FileError);
    EXPECT_FALSE(fs::exists(file("none.dat")));
}

}  // namespace
}  // namespace selva
