#include <gtest/gtest.h>

#include "model/census.hpp"

namespace selva {
namespace {

TEST(Census, CountsDeathsByCauseAndGenesOfTheFreeLiving) {
    Colony colony = makeColony();
    colony[1] = {1340, 2220, 100, 200};
    colony[2] = {naturalDeathPosition, 1111, 0, 0};
    colony[3] = {lysedPosition, 3331, 0, 0};
    colony[4] = {-1340, 1231, 100, 200};  // conjugating: alive, but in no gene count
    colony[5] = {201, 3131, 100, 200};
    colony[6] = {202, 1111, 100, 200};  // beyond births: never read

    const Census counts = census(colony, 5);
    EXPECT_EQ(counts.naturalDeaths, 1);
    EXPECT_EQ(counts.antibioticDeaths, 1);
    EXPECT_EQ(counts.lifespan, (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(counts.breeder, (std::array<int, 3>{0, 1, 1}));
    EXPECT_EQ(counts.motility, (std::array<int, 3>{0, 1, 1}));
    EXPECT_EQ(counts.normal, 1);
    EXPECT_EQ(counts.resistant, 1);
    EXPECT_EQ(counts.conjugating, 1);
}

TEST(Census, ALoneConjugatingBacteriumLeavesEveryGeneCountAtZero) {
    Colony colony = makeColony();
    colony[1] = {-1340, 2220, 100, 200};
    const Census counts = census(colony, 1);
    EXPECT_EQ(counts.lifespan, (std::array<int, 3>{}));
    EXPECT_EQ(counts.normal + counts.resistant, 0);
    EXPECT_EQ(counts.conjugating, 1);
    EXPECT_EQ(counts.naturalDeaths + counts.antibioticDeaths, 0);
}

TEST(Census, AVariantDigitOutsideItsRangeIsCountedNowhere) {
    Colony colony = makeColony();
    colony[1] = {1340, 4052, 100, 200};
    const Census counts = census(colony, 1);
    EXPECT_EQ(counts.motility, (std::array<int, 3>{}));
    EXPECT_EQ(counts.breeder, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(counts.normal + counts.resistant, 0);
}

}  // namespace
}  // namespace selva
