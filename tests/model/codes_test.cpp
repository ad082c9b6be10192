#include <gtest/gtest.h>

#include "model/colony.hpp"

namespace selva {
namespace {

TEST(PositionCode, PacksRowAndColumn) {
    EXPECT_EQ(positionCode(1, 80), 180);
    EXPECT_EQ(positionCode(13, 40), 1340);
    EXPECT_EQ(rowOf(4980), 49);
    EXPECT_EQ(columnOf(4980), 80);
    EXPECT_EQ(rowOf(101), 1);
    EXPECT_EQ(columnOf(101), 1);
}

TEST(GenomeCode, DigitsAreMotilityLifespanBreederResistance) {
    struct Case {
        int genome;
        int motility;
        int lifespan;
        int breeder;
        bool resistant;
        int colour;
    };
    const Case cases[] = {
        {2220, 2, 2, 2, false, 7},
        {1231, 1, 2, 3, true, 14},
        {3110, 3, 1, 1, false, 7},
        {3331, 3, 3, 3, true, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genome);
        EXPECT_EQ(motilityVariant(c.genome), c.motility);
        EXPECT_EQ(lifespanVariant(c.genome), c.lifespan);
        EXPECT_EQ(breederVariant(c.genome), c.breeder);
        EXPECT_EQ(isResistant(c.genome), c.resistant);
        EXPECT_EQ(bacteriumColour(c.genome), c.colour);
        EXPECT_EQ(genomeCode(c.motility, c.lifespan, c.breeder, c.resistant), c.genome);
    }
}

}  // namespace
}  // namespace selva
