#include <gtest/gtest.h>

#include <functional>

#include "model/run_check.hpp"

namespace selva {
namespace {

struct Case {
    const char* what;
    std::function<void(Parameters&, Bacterium&)> edit;
    const char* message;  // a part of the message; nullptr: accepted
};

TEST(RunPrecondition, RefusesWhatTheRunCannotUse) {
    const Case cases[] = {
        {"defaults", [](Parameters&, Bacterium&) {}, nullptr},
        {"unused motility high", [](Parameters& p, Bacterium&) { p.motilityPool[0].high = -5; },
         nullptr},
        {"resistant seed in a corner",
         [](Parameters&, Bacterium& s) {
             s.genome = 3331;
             s.position = 4980;
         },
         nullptr},
        {"motility odds 0", [](Parameters& p, Bacterium&) { p.motilityPool[2].low = 0; },
         "motility 3 odds is 0"},
        {"breeder high equal to low",
         [](Parameters& p, Bacterium&) { p.breederPool[1].high = 200; }, "breeder 2 high is 200"},
        {"lifespan low negative", [](Parameters& p, Bacterium&) { p.lifespanPool[0].low = -1; },
         "lifespan 1 low is -1"},
        {"rise time 0", [](Parameters& p, Bacterium&) { p.riseTicks = 0; }, "rise time is 0"},
        {"mutation odds 0", [](Parameters& p, Bacterium&) { p.mutationOdds = 0; },
         "mutation odds is 0"},
        {"stages not increasing", [](Parameters& p, Bacterium&) { p.stage2End = 20; },
         "division stage ends 20, 20, 60"},
        {"motility digit 4", [](Parameters&, Bacterium& s) { s.genome = 4220; },
         "seed genome 4220"},
        {"resistance digit 2", [](Parameters&, Bacterium& s) { s.genome = 2222; },
         "seed genome 2222"},
        {"genome of five digits", [](Parameters&, Bacterium& s) { s.genome = 12220; },
         "seed genome 12220"},
        {"column 0", [](Parameters&, Bacterium& s) { s.position = 1300; }, "seed position 1300"},
        {"column 81", [](Parameters&, Bacterium& s) { s.position = 1381; }, "seed position 1381"},
        {"row 50", [](Parameters&, Bacterium& s) { s.position = 5040; }, "seed position 5040"},
        {"negative position", [](Parameters&, Bacterium& s) { s.position = -1340; },
         "seed position -1340"},
    };
    for (const Case& c : cases) {
        Parameters p;
        Colony colony = makeColony();
        applyDefaults(p, colony);
        c.edit(p, colony[1]);
        const auto error = runPreconditionError(p, colony[1]);
        if (c.message == nullptr) {
            EXPECT_FALSE(error) << c.what << ": " << error.value_or("");
        } else {
            ASSERT_TRUE(error) << c.what;
            EXPECT_NE(error->find(c.message), std::string::npos) << c.what << ": " << *error;
        }
    }
}

}  // namespace
}  // namespace selva
