#include <gtest/gtest.h>

#include <set>

#include "model/draws.hpp"
#include "model/random.hpp"
#include "support/scripted_random.hpp"

namespace selva {
namespace {

using testing::almostOne;
using testing::ScriptedRandom;

TEST(Xoshiro256, MatchesTheReferenceSequence) {
    Xoshiro256 seeded(0);
    EXPECT_EQ(seeded.next(), 0x99ec5f36cb75f2b4u);
    EXPECT_EQ(seeded.next(), 0xbf6e1f784956452au);
    EXPECT_EQ(seeded.next(), 0x1a5f849d4933e6e0u);

    Xoshiro256 raw({1, 2, 3, 4});
    EXPECT_EQ(raw.next(), 11520u);
    EXPECT_EQ(raw.next(), 0u);
    EXPECT_EQ(raw.next(), 1509978240u);
}

TEST(Xoshiro256, ReseedingRestartsTheSequence) {
    Xoshiro256 a(42);
    const double first = a.random();
    a.random();
    a.seed(42);
    EXPECT_EQ(a.random(), first);
    Xoshiro256 b(43);
    EXPECT_NE(b.random(), first);
}

TEST(Xoshiro256, DrawsStayInTheUnitInterval) {
    Xoshiro256 source(1);
    for (int i = 0; i < 100000; ++i) {
        const double r = source.random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

// With r just below 1, r * k + base rounds to base + k for large enough base.
TEST(DrawIndex, TheLargestDrawStaysInRange) {
    struct Case {
        int k;
        int base;
    };
    for (const Case c : {Case{1, 1}, Case{20000, 1}, Case{8, 0}, Case{201, 32566}, Case{4, 1}}) {
        ScriptedRandom source({almostOne, 0.0});
        EXPECT_EQ(drawIndex(source, c.k, c.base), c.base + c.k - 1) << c.k << "," << c.base;
        EXPECT_EQ(drawIndex(source, c.k, c.base), c.base) << c.k << "," << c.base;
    }
}

TEST(OneIn, OneIsAlwaysYesAndTwoIsHalf) {
    ScriptedRandom source({almostOne, 0.0, 0.49, 0.5});
    EXPECT_TRUE(oneIn(source, 1));
    EXPECT_TRUE(oneIn(source, 1));
    EXPECT_TRUE(oneIn(source, 2));
    EXPECT_FALSE(oneIn(source, 2));
}

TEST(DrawTicks, YieldsEveryValueFromLowToHighAndNothingElse) {
    Xoshiro256 source(5);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        seen.insert(drawTicks(source, {60, 100, {}}));
    }
    EXPECT_EQ(seen.size(), 41u);
    EXPECT_EQ(*seen.begin(), 60);
    EXPECT_EQ(*seen.rbegin(), 100);

    ScriptedRandom fixed({0.0, almostOne});
    EXPECT_EQ(drawTicks(fixed, {7, 7, {}}), 7);
    EXPECT_EQ(drawTicks(fixed, {7, 7, {}}), 7);
}

TEST(DrawTicks, NeverPassesHighAtTheTopOfTheRange) {
    ScriptedRandom source({almostOne});
    EXPECT_EQ(drawTicks(source, {32000, 32767, {}}), 32767);
}

}  // namespace
}  // namespace selva
