#include "model/intervals.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace selva {
namespace {

TEST(Intervals, WilsonMatchesItsPublishedValues) {
    struct Case {
        std::int64_t k, n;
        double low, high;
    };
    const Case cases[] = {
        {0, 10, 0.0, 0.2775327998628892},
        {5, 10, 0.236593090512564, 0.7634069094874361},
        {1, 20, 0.008881448800795402, 0.23613119344674205},
        {20, 20, 0.8388748419471806, 1.0},
        {3, 7, 0.15821985525146975, 0.7495416354723428},
    };
    for (const Case& c : cases) {
        const Interval i = wilsonInterval(c.k, c.n);
        EXPECT_NEAR(i.low, c.low, 1e-12) << c.k << " of " << c.n;
        EXPECT_NEAR(i.high, c.high, 1e-12) << c.k << " of " << c.n;
    }
}

TEST(Intervals, WilsonReachesZeroAndOneExactlyAndOnlyAtTheEnds) {
    for (const std::int64_t n : {1, 7, 1000, 1000000}) {
        EXPECT_EQ(wilsonInterval(0, n).low, 0.0) << n;
        EXPECT_EQ(wilsonInterval(n, n).high, 1.0) << n;
        EXPECT_GT(wilsonInterval(1, n).low, 0.0) << n;
        EXPECT_LT(wilsonInterval(n - 1, n).high, 1.0) << n;
    }
}

TEST(Intervals, CutToMarksOnlyTheEndsItMoves) {
    const Interval below = cutTo({-15.3, 94.4}, 0, 1e300);
    EXPECT_EQ(below.low, 0.0);
    EXPECT_EQ(below.high, 94.4);
    EXPECT_TRUE(below.lowCut);
    EXPECT_FALSE(below.highCut);
    const Interval both = cutTo({-5.84, 6.84}, 0, 1);
    EXPECT_EQ(both.low, 0.0);
    EXPECT_EQ(both.high, 1.0);
    EXPECT_TRUE(both.lowCut && both.highCut);
    const Interval inside = cutTo({0, 1}, 0, 1);
    EXPECT_FALSE(inside.lowCut || inside.highCut);
}

TEST(Intervals, StudentTQuantilesAreExact) {
    // df 1, 2 and 4 have closed forms, which the search must meet to the last bits.
    const double p = 0.975;
    const double alpha = 4 * p * (1 - p);
    const double q = std::cos(std::acos(std::sqrt(alpha)) / 3) / std::sqrt(alpha);
    const std::pair<std::int64_t, double> exact[] = {
        {1, std::tan(std::numbers::pi * (p - 0.5))},
        {2, (2 * p - 1) / std::sqrt(2 * p * (1 - p))},
        {4, 2 * std::sqrt(q - 1)},
    };
    for (const auto& [df, t] : exact) {
        EXPECT_NEAR(studentTQuantile(p, df), t, 1e-13 * t) << "df " << df;
    }
    // The tables' values.
    const std::pair<std::int64_t, double> tables[] = {
        {3, 3.182446305284263},     {5, 2.570581835636314},  {10, 2.228138851986274},
        {19, 2.093024054408263},    {30, 2.042272456301238}, {100, 1.983971518449634},
        {99999, 1.959987707771845},
    };
    for (const auto& [df, t] : tables) {
        EXPECT_NEAR(studentTQuantile(p, df), t, 1e-9 * t) << "df " << df;
    }
    // Near the normal's quantile, z + (z^3 + z) / 4 df, the bits of 1 - y run out first.
    EXPECT_NEAR(studentTQuantile(p, 1000000000), 1.959963986912325, 1e-7);
    EXPECT_NEAR(studentTQuantile(0.995, 7), 3.499483297350504, 1e-9);
}

TEST(Intervals, IncompleteBetaOnBothSidesOfItsSwitch) {
    EXPECT_NEAR(incompleteBeta(0.3, 2.5, 0.5), 0.018927124071945658, 1e-14);
    EXPECT_NEAR(incompleteBeta(0.5, 1, 1), 0.5, 1e-15);
    EXPECT_NEAR(incompleteBeta(0.9, 3, 1), 0.729, 1e-14);  // x^a when b = 1
    EXPECT_NEAR(incompleteBeta(0.2, 1, 4), 1 - std::pow(0.8, 4), 1e-14);
    EXPECT_EQ(incompleteBeta(0, 2, 3), 0);
    EXPECT_EQ(incompleteBeta(1, 2, 3), 1);
}

TEST(Intervals, MomentsKeepPrecisionOnLargeValues) {
    Moments m;
    for (double v : {1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16}) {
        m.add(v);
    }
    EXPECT_EQ(m.count(), 4);
    EXPECT_DOUBLE_EQ(m.mean(), 1e9 + 10);
    EXPECT_NEAR(m.standardDeviation(), std::sqrt(30.0), 1e-9);
    const Interval i = m.meanInterval(studentTQuantile(0.975, 3));
    const double half = 3.182446305284263 * std::sqrt(30.0) / 2;
    EXPECT_NEAR(i.low, 1e9 + 10 - half, 1e-6);
    EXPECT_NEAR(i.high, 1e9 + 10 + half, 1e-6);
}

}  // namespace
}  // namespace selva
