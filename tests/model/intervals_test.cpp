/*
 * Checks the statistics code against closed forms, table values and curves worked by hand. The
 * interval tests compare low and high ends directly, and the moments test feeds a Student t
 * quantile into the interval of a mean, as a caller would. The survival tests pass a map from time
 * to a pair of event and censoring counts through kaplanMeier, then give its steps to
 * survivalMedian. A tolerance marks where rounding is allowed, while plain equality marks values
 * that must come out exact.
 */
#include "model/intervals.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace selva {
namespace {

TEST(Intervals, WilsonMatchesItsPublishedValues) {
    struct Case {
        std::int64_t k, n;
        double low, high;
    };
    // At the extremes the 95% formula is short enough to check by hand: with z^2 = 3.8415, 0 of 10
    // has the top z^2 / (n + z^2) = 3.8415 / 13.8415 = 0.2775, and 20 of 20 has the bottom n / (n
    // + z^2) = 20 / 23.8415 = 0.8389.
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
        // Exact equality on purpose: here centre and half-width cancel on paper, but in floating
        // point their difference could leave a tiny residue. With n = 1 the last two checks look
        // at the opposite ends of these same two intervals.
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
    // An end that already equals its limit has not moved, so it must stay unmarked.
    const Interval inside = cutTo({0, 1}, 0, 1);
    EXPECT_FALSE(inside.lowCut || inside.highCut);
}

TEST(Intervals, StudentTQuantilesAreExact) {
    // df 1, 2 and 4 have closed forms, which the search must meet to the last bits.
    const double p = 0.975;
    // For df 4, alpha = 4 x 0.975 x 0.025 = 0.0975 gives q = 2.927, and 2 x sqrt(q - 1) = 2.776.
    const double alpha = 4 * p * (1 - p);
    const double q = std::cos(std::acos(std::sqrt(alpha)) / 3) / std::sqrt(alpha);
    const std::pair<std::int64_t, double> exact[] = {
        {1, std::tan(std::numbers::pi * (p - 0.5))},
        {2, (2 * p - 1) / std::sqrt(2 * p * (1 - p))},
        {4, 2 * std::sqrt(q - 1)},
    };
    for (const auto& [df, t] : exact) {
        // The tolerance scales with t, since t runs from about 2.8 at df 4 to 12.7 at df 1.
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
    // With a = b = 1 the distribution is uniform, so the result is x itself; with a = 1 alone, as
    // two lines below, it is 1 - (1 - x)^b.
    EXPECT_NEAR(incompleteBeta(0.5, 1, 1), 0.5, 1e-15);
    EXPECT_NEAR(incompleteBeta(0.9, 3, 1), 0.729, 1e-14);  // x^a when b = 1
    EXPECT_NEAR(incompleteBeta(0.2, 1, 4), 1 - std::pow(0.8, 4), 1e-14);
    EXPECT_EQ(incompleteBeta(0, 2, 3), 0);
    EXPECT_EQ(incompleteBeta(1, 2, 3), 1);
}

TEST(Intervals, MomentsKeepPrecisionOnLargeValues) {
    // The squares of these values are near 1e18, where neighbouring doubles lie 128 apart, so a
    // variance taken from a plain sum of squares would lose the spread. The deviations from the
    // mean are -6, -3, 3 and 6: their squares sum to 90, and 90 / 3 = 30.
    Moments m;
    for (double v : {1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16}) {
        m.add(v);
    }
    EXPECT_EQ(m.count(), 4);
    EXPECT_DOUBLE_EQ(m.mean(), 1e9 + 10);
    EXPECT_NEAR(m.standardDeviation(), std::sqrt(30.0), 1e-9);
    // The caller picks the quantile, with df one less than the count: 4 values, df 3. The
    // half-width is t x s / sqrt(4), hence the division by 2 below.
    const Interval i = m.meanInterval(studentTQuantile(0.975, 3));
    const double half = 3.182446305284263 * std::sqrt(30.0) / 2;
    EXPECT_NEAR(i.low, 1e9 + 10 - half, 1e-6);
    EXPECT_NEAR(i.high, 1e9 + 10 + half, 1e-6);
}

// Seven runs: two events at 10, one censored at 15, an event and a censoring at 20, an event at
// 30, one censored at 40. Worked by hand: S = 5/7, then 5/7 x 3/4 (the run censored at 20 still
// at risk there), then x 1/2; Greenwood's sums 2/35, + 1/12, + 1/2.
TEST(Survival, KaplanMeierCountsEventsBeforeCensoringsAtOneTime) {
    const std::map<std::int64_t, TimeCounts> times = {
        {10, {2, 0}}, {15, {0, 1}}, {20, {1, 1}}, {30, {1, 0}}, {40, {0, 1}}};
    struct Step {
        std::int64_t time, atRisk, events;
        double survival, low, high;
    };
    // Times with censorings alone (15 and 40) make no step but still shrink the risk set: 7 - 2 -
    // 1 = 4 at 20. The band is built on the log(-log S) scale, which keeps it within 0 and 1: at
    // 10 the factor is exp(1.96 x sqrt(2/35) / 0.3365) = 4.02, and (5/7)^4.02 = 0.258.
    const Step expected[] = {
        {10, 7, 2, 5.0 / 7, 0.25815366545879487, 0.9197974560448583},
        {20, 4, 1, 15.0 / 28, 0.13198817696263865, 0.8249970420397137},
        {30, 2, 1, 15.0 / 56, 0.013124793079386557, 0.670013466821347},
    };
    const std::vector<SurvivalStep> curve = kaplanMeier(times);
    ASSERT_EQ(curve.size(), std::size(expected));
    for (std::size_t i = 0; i < curve.size(); ++i) {
        SCOPED_TRACE(expected[i].time);
        EXPECT_EQ(curve[i].time, expected[i].time);
        EXPECT_EQ(curve[i].atRisk, expected[i].atRisk);
        EXPECT_EQ(curve[i].events, expected[i].events);
        EXPECT_NEAR(curve[i].survival, expected[i].survival, 1e-15);
        EXPECT_NEAR(curve[i].band.low, expected[i].low, 1e-12);
        EXPECT_NEAR(curve[i].band.high, expected[i].high, 1e-12);
    }
    // Censoring first would leave 3 at risk at 20 and put the median there.
    const SurvivalMedian median = survivalMedian(curve);
    // S is still 15/28 = 0.536 at 20 and falls to 0.268 at 30. The band's bottom is under 1/2 from
    // the first step, so the low end is 10.
    EXPECT_EQ(median.value, 30);
    EXPECT_EQ(median.low, 10);
    EXPECT_EQ(median.high, std::nullopt) << "the band's top never falls to 1/2";
}

TEST(Survival, MedianAndItsIntervalOfTwentyUncensoredRuns) {
    std::map<std::int64_t, TimeCounts> times;
    for (std::int64_t t = 1; t <= 20; ++t) {
        times[t * 100] = {1, 0};
    }
    const std::vector<SurvivalStep> curve = kaplanMeier(times);
    // S reaches exactly 1/2 at the tenth time; the band's bottom first falls under it at the
    // fifth (0.49994), its top at the fifteenth (0.44853, after 0.50135).
    const SurvivalMedian median = survivalMedian(curve);
    // S = 10/20 counts as reached, so rounding in the running product must not push the answer on
    // to 1100.
    EXPECT_EQ(median.value, 1000);
    EXPECT_EQ(median.low, 500);
    EXPECT_EQ(median.high, 1500);
    // With one run at risk and one event, Greenwood's term 1 / (1 x 0) and log S are both
    // infinite; the band must close on 0 here and not turn into NaN.
    EXPECT_EQ(curve.back().survival, 0);
    EXPECT_EQ(curve.back().band.low, 0);
    EXPECT_EQ(curve.back().band.high, 0);
}

TEST(Survival, MedianNotReachedWhenFewerThanHalfHaveTheEvent) {
    struct Case {
        const char* name;
        std::map<std::int64_t, TimeCounts> times;
    };
    const Case cases[] = {
        {"no event", {{50, {0, 4}}}},
        {"two of five", {{10, {1, 0}}, {20, {1, 0}}, {30, {0, 3}}}},
        {"no run", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second case S stops at 3/5. The low end is not asserted, because it can exist
        // without a median: there the band's bottom is already about 0.20 at time 10.
        const SurvivalMedian median = survivalMedian(kaplanMeier(c.times));
        EXPECT_EQ(median.value, std::nullopt);
        EXPECT_EQ(median.high, std::nullopt);
    }
}

}  // namespace
}  // namespace selva
