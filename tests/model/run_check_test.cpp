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
        // The first valid value of every range, so that each bound is held on both sides.
        {"seed in the top left corner, first variants, not resistant",
         [](Parameters&, Bacterium& s) {
             s.genome = 1110;
             s.position = 101;
         },
         nullptr},
        {"seed in column 1 and in row 1", [](Parameters&, Bacterium& s) { s.position = 4901; },
         nullptr},
        {"seed in column 80", [](Parameters&, Bacterium& s) { s.position = 180; }, nullptr},
        {"everything at its least",
         [](Parameters& p, Bacterium&) {
             for (GenePool* pool : {&p.motilityPool, &p.breederPool, &p.lifespanPool}) {
                 for (GeneVariant& v : *pool) {
                     v.low = 1;
                     v.high = 2;
                 }
             }
             for (std::int16_t* value :
                  {&p.peakLevel, &p.killLevelNormal, &p.killLevelResistant, &p.riseTicks,
                   &p.fallTicks, &p.doseIntervalTicks, &p.doseCount, &p.conjugationTicks,
                   &p.conjugationOdds, &p.mutationOdds}) {
                 *value = 1;
             }
             p.stage1End = 1;
             p.stage2End = 2;
             p.stage3End = 3;
         },
         nullptr},
        {"stage 3 at the largest tick", [](Parameters& p, Bacterium&) { p.stage3End = 32767; },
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
