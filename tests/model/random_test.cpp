/*
 * Checks the random generator and the draws built on it: indexes, one-in-n decisions, tick ranges,
 * directions and the seeds of numbered runs. Scripted or fixed sources put a draw exactly on a
 * boundary, where rounding could push a result out of range, while the seeded generator covers the
 * values between. The integer form of the odds is held to the floating-point form, so a change to
 * either has to keep both in agreement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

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

    // Here the four words are the state itself. The first output is rotl(2 * 5, 7) * 9 = 1280 * 9
    // = 11520; the update then makes the second word 2 ^ (3 ^ 1) = 0, which gives the 0 that
    // follows.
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
        // The first draw must reach the last index and the second the base: for k 201 and base
        // 32566 that is 32766, then 32566.
        ScriptedRandom source({almostOne, 0.0});
        EXPECT_EQ(drawIndex(source, c.k, c.base), c.base + c.k - 1) << c.k << "," << c.base;
        EXPECT_EQ(drawIndex(source, c.k, c.base), c.base) << c.k << "," << c.base;
    }
}

TEST(OneIn, OneIsAlwaysYesAndTwoIsHalf) {
    // Used in this order: odds of 1 say yes at both ends of the range, and odds of 2 say yes to
    // 0.49 but no to 0.5, the boundary itself.
    ScriptedRandom source({almostOne, 0.0, 0.49, 0.5});
    EXPECT_TRUE(oneIn(source, 1));
    EXPECT_TRUE(oneIn(source, 1));
    EXPECT_TRUE(oneIn(source, 2));
    EXPECT_FALSE(oneIn(source, 2));
}

TEST(DrawTicks, YieldsEveryValueFromLowToHighAndNothingElse) {
    Xoshiro256 source(5);
    // Both ends count, so 60 to 100 is 41 values. Each is expected nearly 490 times in 20000
    // draws, and the fixed seed makes the result repeatable.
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
    // A draw just below 1 that rounded up here would give 32768, one past high.
    ScriptedRandom source({almostOne});
    EXPECT_EQ(drawTicks(source, {32000, 32767, {}}), 32767);
}

// Hands out m * 2^-53 for a chosen 53-bit m, as the generator's random() would.
class FixedDraw final : public RandomSource {
  public:
    void seed(std::uint64_t) override {}
    // Exact for m below 2^53: such an integer fits a double's significand, and scaling by a power
    // of two does not round it.
    double random() override { return static_cast<double>(m) * 0x1.0p-53; }
    std::uint64_t m = 0;
};

// Every odds a model value can hold: the integer bound says yes for exactly the draws for which
// the floating-point oneIn does, at its edges, at the multiples of 2^53 / n and at random draws.
TEST(Odds, EveryOddsDecidesAsTheFloatingPointForm) {
    constexpr std::uint64_t largest = (std::uint64_t{1} << 53) - 1;
    Xoshiro256 spread(9);
    FixedDraw draw;
    for (int n = 1; n <= 65535; ++n) {
        const std::uint64_t bound = Odds(n).largestYes();
        std::vector<std::uint64_t> ms = {0, 1, largest, largest - 1, bound, bound + 1};
        if (bound > 0) {
            ms.push_back(bound - 1);
        }
        for (const std::uint64_t k : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t(n - 1)}) {
            const std::uint64_t edge = (k << 53) / static_cast<std::uint64_t>(n);
            ms.insert(ms.end(), {edge - 1, edge, edge + 1});
        }
        for (int i = 0; i < 4; ++i) {
            // The shift keeps the top 53 of the 64 bits, the range m may have.
            ms.push_back(spread.next() >> 11);
        }
        for (std::uint64_t m : ms) {
            // Brings candidates past the end back to a possible draw. With n = 1 and k = 0 the
            // edge is 0, so edge - 1 wraps to 2^64 - 1 and becomes the largest draw.
            m = std::min(m, largest);
            draw.m = m;
            ASSERT_EQ(m <= bound, oneIn(draw, n)) << "n " << n << " m " << m;
        }
    }
}

// The program's generator, called directly, makes the same decisions and draws as through its
// interface.
TEST(Odds, TheGeneratorCalledDirectlyDecidesAsThroughItsInterface) {
    for (const int n : {1, 2, 3, 4, 7, 100, 32767}) {
        // Equal seeds keep the two in step. If one path took more draws than the other, the
        // sequences would drift apart and later passes would disagree.
        Xoshiro256 direct(n);
        Xoshiro256 copy(n);
        RandomSource& viaInterface = copy;
        for (int i = 0; i < 20000; ++i) {
            ASSERT_EQ(oneIn(direct, Odds(n)), oneIn(viaInterface, Odds(n))) << n << " " << i;
            ASSERT_EQ(drawDirection(direct), drawDirection(viaInterface)) << n << " " << i;
        }
    }
}

TEST(DrawDirection, TheTopThreeBitsAreFloorOfEightTimesTheDraw) {
    FixedDraw draw;
    // Eight times m / 2^53 is m / 2^50, so the floor is m >> 50. The values sit on both sides of a
    // step: 2^50 - 1 gives 0 and 2^50 gives 1; 7 * 2^50 - 1 gives 6 and 7 * 2^50 gives 7.
    for (const std::uint64_t m :
         {std::uint64_t{0}, (std::uint64_t{1} << 53) - 1, (std::uint64_t{1} << 50) - 1,
          std::uint64_t{1} << 50, (std::uint64_t{7} << 50) - 1, std::uint64_t{7} << 50}) {
        draw.m = m;
        EXPECT_EQ(drawDirection(draw), static_cast<int>(m >> 50)) << m;
    }
}

TEST(RunSeed, RunSeedsAreTheOutputsOfSplitMix64) {
    // The published first outputs of SplitMix64 from state 0.
    EXPECT_EQ(runSeed(0, 1), 0xe220a8397b1dcdafu);
    EXPECT_EQ(runSeed(0, 2), 0x6e789e6aa1b965f4u);
    EXPECT_EQ(runSeed(0, 3), 0x06c45d188009454fu);
    // SplitMix64 adds this constant to its state before each output, so starting one step along
    // makes run 1 equal to run 2 from state 0.
    EXPECT_EQ(runSeed(0x9E3779B97F4A7C15u, 1), runSeed(0, 2));
    EXPECT_NE(runSeed(42, 1), runSeed(43, 1));
}

}  // namespace
}  // namespace selva
