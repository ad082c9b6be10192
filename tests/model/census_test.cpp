/*
 * Checks the tally taken over entries 1 to births of a colony. The position decides how an entry
 * counts: a positive one is free-living and has its genes counted, a negative one is conjugating,
 * and two special values mark the causes of death. Small hand-made colonies fix these rules, and a
 * full one is then compared with the sum of its parts.
 */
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
    // Index 0 stands for digit 1. The free-living genomes are 2220 and 3131, with lifespan digits
    // 2 and 1, which gives {1, 1, 0}.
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
    // The digits of 4052 are motility 4, lifespan 0, breeder 5 and resistance 2. A resistance
    // digit of 2 counts as neither normal nor resistant.
    colony[1] = {1340, 4052, 100, 200};
    const Census counts = census(colony, 1);
    EXPECT_EQ(counts.motility, (std::array<int, 3>{}));
    EXPECT_EQ(counts.breeder, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(counts.normal + counts.resistant, 0);
}

// A full colony of a few genomes counts as the sum of its genomes counted alone: many of a
// few, the edges of every digit and codes outside the four-digit range.
TEST(Census, AFullColonyCountsAsItsGenomesAlone) {
    const std::int16_t genomes[] = {2220, 2221, 1000, 3999, 999, 4052, 1111, 3331, -3, 32767, 0};
    Colony colony = makeColony();
    Census expected;
    for (int i = 1; i <= maxBirths; ++i) {
        const bool conjugating = i % 9 == 0;
        // 7 and 11 share no factor, so the index runs through all eleven genomes. Nor do 9 and 11,
        // so each genome turns up both free-living and conjugating.
        const std::int16_t genome = genomes[static_cast<std::size_t>(i * 7 % 11)];
        colony[i] = {static_cast<std::int16_t>(conjugating ? -1340 : 1340), genome, 0, 0};
        expected.conjugating += conjugating;
    }
    for (std::size_t g = 0; g < std::size(genomes); ++g) {
        Colony alone = makeColony();
        alone[1] = {1340, genomes[g], 0, 0};
        const Census one = census(alone, 1);
        int n = 0;
        for (int i = 1; i <= maxBirths; ++i) {
            // Conjugating entries are left out by their negative position. The genomes in the list
            // are distinct, so no entry is counted twice.
            n += colony[i].position > 0 && colony[i].genome == genomes[g];
        }
        for (std::size_t v = 0; v < 3; ++v) {
            expected.lifespan[v] += n * one.lifespan[v];
            expected.breeder[v] += n * one.breeder[v];
            expected.motility[v] += n * one.motility[v];
        }
        expected.normal += n * one.normal;
        expected.resistant += n * one.resistant;
    }
    const Census counts = census(colony, maxBirths);
    EXPECT_EQ(counts.lifespan, expected.lifespan);
    EXPECT_EQ(counts.breeder, expected.breeder);
    EXPECT_EQ(counts.motility, expected.motility);
    EXPECT_EQ(counts.normal, expected.normal);
    EXPECT_EQ(counts.resistant, expected.resistant);
    EXPECT_EQ(counts.conjugating, expected.conjugating);
    // Guards against a comparison of near-empty counts: only 2220 and 2221 in the list have
    // lifespan digit 2.
    EXPECT_GT(counts.lifespan[1], 3000);
}

}  // namespace
}  // namespace selva
