/*
 * Checks the test a parameter set and seed must pass before a run. Each case starts from the
 * defaults, makes one edit and compares the whole message, or expects none. The accepted cases sit
 * on the limits and the refused ones mostly just past them, so a bound moved by one shows up on
 * one side or the other.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/parameter_names.hpp"
#include "model/run_check.hpp"

namespace selva {
namespace {

// One edit to a default set and its seed, with the exact message it must lead to.
struct Case {
    const char* what;
    std::function<void(Parameters&, Bacterium&)> edit;
    std::string message;  // empty: accepted
};

TEST(RunPrecondition, RefusesWhatTheRunCannotUseAndNamesItByItsPublicName) {
    const std::string genomeRule =
        "; it must be four digits: motility, lifespan and breeder 1 to 3, resistance 0 or 1";
    // A position splits into row and column by 100: 1381 is row 13, column 81, and 1300 is row 13,
    // column 0, so both are refused although the row is good.
    const std::string positionRule =
        "; it must be 100 x row + column, row 1 to 49 and column 1 to 80";
    // Arrays count from 0 and public names from 1, so an edit of motilityPool[2] is reported as
    // motilityPool.3. A high or a stage end must be strictly above its partner: breeder high 200
    // with low 200 is refused. Motility's high is not checked, so -5 passes.
    const Case cases[] = {
        {"defaults", [](Parameters&, Bacterium&) {}, ""},
        {"unused motility high", [](Parameters& p, Bacterium&) { p.motilityPool[0].high = -5; },
         ""},
        {"resistant seed in a corner",
         [](Parameters&, Bacterium& s) {
             // The highest digit in every place: third variants, resistance 1.
             s.genome = 3331;
             // Row 49, column 80, the largest valid position.
             s.position = 4980;
         },
         ""},
        // The first valid value of every range, so that each bound is held on both sides.
        {"seed in the top left corner, first variants, not resistant",
         [](Parameters&, Bacterium& s) {
             // The lowest digit in every place; 0 is valid only for resistance.
             s.genome = 1110;
             s.position = 101;
         },
         ""},
        {"seed in column 1 and in row 1", [](Parameters&, Bacterium& s) { s.position = 4901; }, ""},
        {"seed in column 80", [](Parameters&, Bacterium& s) { s.position = 180; }, ""},
        {"everything at its least",
         [](Parameters& p, Bacterium&) {
             for (GenePool* pool : {&p.motilityPool, &p.breederPool, &p.lifespanPool}) {
                 for (GeneVariant& v : *pool) {
                     // Low 1 with high 2 is the smallest pair that keeps high above low.
                     v.low = 1;
                     v.high = 2;
                 }
             }
             for (const ScalarParameter& scalar : scalarParameters) {
                 // The field is a pointer to member, so the loop reaches each listed scalar
                 // without naming it.
                 p.*scalar.field = 1;
             }
             // Set after the loop, so that whatever it wrote there the ends rise 1, 2, 3; three
             // equal ends would be refused.
             p.stage1End = 1;
             p.stage2End = 2;
             p.stage3End = 3;
         },
         ""},
        {"stage 3 at the largest tick", [](Parameters& p, Bacterium&) { p.stage3End = 32767; }, ""},
        {"motility odds 0", [](Parameters& p, Bacterium&) { p.motilityPool[2].low = 0; },
         "motilityPool.3.low is 0; it must be at least 1"},
        {"breeder high equal to low",
         [](Parameters& p, Bacterium&) { p.breederPool[1].high = 200; },
         "breederPool.2.high is 200; it must be above breederPool.2.low (200)"},
        {"lifespan low negative", [](Parameters& p, Bacterium&) { p.lifespanPool[0].low = -1; },
         "lifespanPool.1.low is -1; it must be at least 1"},
        {"lifespan high below low", [](Parameters& p, Bacterium&) { p.lifespanPool[2].high = 5; },
         "lifespanPool.3.high is 5; it must be above lifespanPool.3.low (100)"},
        {"rise time 0", [](Parameters& p, Bacterium&) { p.riseTicks = 0; },
         "riseTicks is 0; it must be at least 1"},
        {"mutation odds 0", [](Parameters& p, Bacterium&) { p.mutationOdds = 0; },
         "mutationOdds is 0; it must be at least 1"},
        {"stage 2 at stage 1", [](Parameters& p, Bacterium&) { p.stage2End = 20; },
         "stage2End is 20; it must be above stage1End (20)"},
        {"stage 3 below stage 2", [](Parameters& p, Bacterium&) { p.stage3End = 39; },
         "stage3End is 39; it must be above stage2End (40)"},
        {"motility digit 4", [](Parameters&, Bacterium& s) { s.genome = 4220; },
         "seedGenome is 4220" + genomeRule},
        {"resistance digit 2", [](Parameters&, Bacterium& s) { s.genome = 2222; },
         "seedGenome is 2222" + genomeRule},
        {"genome of five digits", [](Parameters&, Bacterium& s) { s.genome = 12220; },
         "seedGenome is 12220" + genomeRule},
        {"column 0", [](Parameters&, Bacterium& s) { s.position = 1300; },
         "seedPosition is 1300" + positionRule},
        {"column 81", [](Parameters&, Bacterium& s) { s.position = 1381; },
         "seedPosition is 1381" + positionRule},
        {"row 50", [](Parameters&, Bacterium& s) { s.position = 5040; },
         "seedPosition is 5040" + positionRule},
        {"negative position", [](Parameters&, Bacterium& s) { s.position = -1340; },
         "seedPosition is -1340" + positionRule},
    };
    for (const Case& c : cases) {
        // Made anew for every case, so that one edit cannot reach the next.
        Parameters p;
        Colony colony = makeColony();
        applyDefaults(p, colony);
        // Slot 1 is both edited and checked; an edit to another slot would go unnoticed by the
        // check below.
        c.edit(p, colony[1]);
        const auto error = runPreconditionError(p, colony[1]);
        if (c.message.empty()) {
            EXPECT_FALSE(error) << c.what << ": " << error.value_or("");
        } else {
            // Ends the test when no error came back, because the next line dereferences the
            // optional.
            ASSERT_TRUE(error) << c.what;
            EXPECT_EQ(*error, c.message) << c.what;
        }
    }
}

}  // namespace
}  // namespace selva
