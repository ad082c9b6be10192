/*
 * Checks how a grid position and a set of four genes are packed into decimal numbers and taken
 * apart again, with genomes tested in both directions.
 */
#include <gtest/gtest.h>

#include "model/colony.hpp"

namespace selva {
namespace {

TEST(PositionCode, PacksRowAndColumn) {
    EXPECT_EQ(positionCode(1, 80), 180);
    // The row counts in hundreds: 13 * 100 + 40 = 1340.
    EXPECT_EQ(positionCode(13, 40), 1340);
    EXPECT_EQ(rowOf(4980), 49);
    EXPECT_EQ(columnOf(4980), 80);
    EXPECT_EQ(rowOf(101), 1);
    EXPECT_EQ(columnOf(101), 1);
}

TEST(GenomeCode, DigitsAreMotilityLifespanBreederResistance) {
    struct Case {
        int genome;
        Genes genes;
        int colour;
    };
    const Case cases[] = {
        {2220, {.motility = 2, .lifespan = 2, .breeder = 2, .resistance = 0}, 7},
        {1231, {.motility = 1, .lifespan = 2, .breeder = 3, .resistance = 1}, 14},
        {3110, {.motility = 3, .lifespan = 1, .breeder = 1, .resistance = 0}, 7},
        {3331, {.motility = 3, .lifespan = 3, .breeder = 3, .resistance = 1}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genome);
        const Genes& g = c.genes;
        EXPECT_EQ(motilityVariant(c.genome), g.motility);
        EXPECT_EQ(lifespanVariant(c.genome), g.lifespan);
        EXPECT_EQ(breederVariant(c.genome), g.breeder);
        EXPECT_EQ(isResistant(c.genome), g.resistance == 1);
        // The colour follows the last digit alone in these cases: 7 for resistance 0 and 14 for
        // resistance 1, whatever the other genes are.
        EXPECT_EQ(bacteriumColour(c.genome), c.colour);
        EXPECT_TRUE(genesOf(c.genome) == g);
        EXPECT_EQ(genomeCode(g), c.genome);
    }
}

}  // namespace
}  // namespace selva
