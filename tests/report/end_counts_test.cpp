#include "report/end_counts.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_directory.hpp"

namespace selva {
namespace {

void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Two points of three runs, doseCount 2 and 4; at point 2 two runs of three reach the births
// limit with doses still to give, at point 1 one does (the other had its two).
constexpr const char* runs =
    "run,point,replicate,seed,doseCount,end,tick,births,alive,natural_deaths,"
    "antibiotic_deaths,doses,level,resistant,resistant_share\n"
    "1,1,1,9,2,births-limit,900,20000,19000,900,100,1,0,0,0\n"
    "2,1,2,9,2,births-limit,1500,20000,19000,900,100,2,0,0,0\n"
    "3,1,3,9,2,extinct,1400,300,0,200,100,2,0,0,\n"
    "4,2,1,9,4,births-limit,1200,20000,19000,900,100,3,50,0,0\n"
    "5,2,2,9,4,births-limit,800,20000,19000,1000,0,0,0,0,0\n"
    "6,2,3,9,4,esc,3000,500,10,490,0,4,0,10,1\n";

constexpr const char* counts =
    "runs by how they ended:\n"
    "point 1: 1 extinct, 2 births limit, 0 last tick, 0 reached until\n"
    "point 2: 0 extinct, 2 births limit, 0 last tick, 1 reached until\n";

TEST(EndCounts, CountEachEndAndWarnWhereTheLimitCutMostRegimensShort) {
    struct Case {
        const char* run;  // the experiment's [run] table after replicates
        std::string told;
    };
    const Case cases[] = {
        {"regimen_at = [100]\n",
         std::string(counts) +
             "warning: point 2: 2 of 3 runs ended at the births limit before the regimen's last "
             "dose (of 4): the figures at their end are not the regimen's\n"},
        {"", counts},  // without F1 there is no regimen to cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        testing::TempDirectory scratch{"selva-end-counts"};
        std::filesystem::create_directory("exp.out");
        write("exp.out/experiment.toml",
              std::string("[vary]\ndoseCount = [2, 4]\n[run]\nreplicates = 3\n") + c.run);
        write("exp.out/sweep.txt", "version=1\nseed=1\nruns=6\n");
        write("exp.out/runs.csv", runs);
        EXPECT_EQ(endCounts(tallySweep("exp.out")), c.told);
    }
}

}  // namespace
}  // namespace selva
