/*
 * Checks how variant names are stored at a fixed width and which fields applyDefaults writes. The
 * second test plants values of its own before the call, so that it can tell fields that are set
 * from fields that are left alone.
 */
#include <gtest/gtest.h>

#include "model/parameters.hpp"

namespace selva {
namespace {

std::string held(const VariantName& name) {
    // Built from pointer and size to keep the padding spaces, which trimmedName would remove.
    return {name.data(), name.size()};
}

TEST(VariantName, IsHeldAtTwentyCharactersAndTrimmedOnlyAtTheEnd) {
    EXPECT_EQ(held(makeName("Snail")), "Snail               ");
    EXPECT_EQ(held(makeName("A name that is far too long")), "A name that is far t");
    EXPECT_EQ(trimmedName(makeName("  two  words")), "  two  words");
    EXPECT_EQ(trimmedName(makeName("")), "");
}

TEST(ApplyDefaults, SetsTheDefaultSetAndTheSeedInBothSlots) {
    Parameters p;
    // This value, the two output settings and deathTick below are marks that must survive
    // applyDefaults; a version that reset the whole struct or colony entry would fail here.
    p.motilityPool[1].high = 77;
    p.outputEnabled = 1;
    p.outputIntervalTicks = 150;
    Colony colony = makeColony();
    colony[1].deathTick = 123;
    applyDefaults(p, colony);

    EXPECT_EQ(p.motilityPool[1].low, 4);
    EXPECT_EQ(p.motilityPool[1].high, 77) << "motility high is left as it is";
    EXPECT_EQ(trimmedName(p.motilityPool[2].name), "Snail");
    EXPECT_EQ(p.breederPool[2].low, 60);
    EXPECT_EQ(p.breederPool[2].high, 100);
    EXPECT_EQ(trimmedName(p.lifespanPool[1].name), "Three score and ten");
    EXPECT_EQ(p.lifespanPool[0].high, 1000);

    // The seed is written to both entries, so both are checked.
    for (int slot : {1, seedSlot}) {
        EXPECT_EQ(colony[slot].position, 1340);
        EXPECT_EQ(colony[slot].genome, 2220);
    }
    EXPECT_EQ(colony[1].deathTick, 123);

    EXPECT_EQ(p.peakLevel, 10000);
    EXPECT_EQ(p.killLevelResistant, 20000);
    EXPECT_EQ(p.doseIntervalTicks, 700);
    EXPECT_EQ(p.stage3End, 60);
    EXPECT_EQ(p.mutationOdds, 100);
    EXPECT_EQ(p.birthsLimit, 20000);
    EXPECT_EQ(p.outputEnabled, 1) << "the run-log settings are not defaults";
    EXPECT_EQ(p.outputIntervalTicks, 150);
}

}  // namespace
}  // namespace selva
