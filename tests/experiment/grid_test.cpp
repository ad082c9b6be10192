/*
 * Pins how runs are numbered across a sweep and how they are shared out. Grid maps a run number to
 * a point and a replicate, and a point to a named point and one value index per axis;
 * runCountWithin bounds the total before a sweep is accepted, and Shard picks the runs of one
 * part. Runs, points and replicates count from 1, while named points and value indices count from
 * 0.
 */
#include "experiment/grid.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

TEST(Grid, TheLastAxisVariesFastestAndReplicatesAreInnermost) {
    // No named points, axes of 2 and 3 values, and 2 replicates: 2 * 3 = 6 points and 12 runs. Run
    // 7 has six runs before it, which fill three points, so it is replicate 1 of point 4. Three
    // points before that one use up the last axis once, giving the indices {1, 0}.
    const Grid grid{0, {2, 3}, 2};
    EXPECT_EQ(grid.points(), 6);
    EXPECT_EQ(grid.runs(), 12);
    struct Case {
        std::int64_t run, point, replicate;
        std::vector<std::size_t> values;
    };
    const Case cases[] = {
        {1, 1, 1, {0, 0}}, {2, 1, 2, {0, 0}}, {3, 2, 1, {0, 1}},
        {6, 3, 2, {0, 2}}, {7, 4, 1, {1, 0}}, {12, 6, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.pointOf(c.run), c.point) << c.run;
        EXPECT_EQ(grid.replicateOf(c.run), c.replicate) << c.run;
        EXPECT_EQ(grid.valuesAt(c.point), c.values) << c.run;
    }
    // With no axes there is still one point, with nothing varied.
    const Grid single{0, {}, 3};
    EXPECT_EQ(single.points(), 1);
    EXPECT_EQ(single.valuesAt(1), std::vector<std::size_t>{});
}

TEST(Grid, NamedPointsAreOutermost) {
    const Grid grid{2, {3}, 2};
    EXPECT_EQ(grid.points(), 6);
    EXPECT_EQ(grid.runs(), 12);
    struct Case {
        std::int64_t point;
        std::size_t named;
        std::vector<std::size_t> values;
    };
    // Each named point carries the full grid of 3 values, so point 4 is the first of the second
    // named point, index 1.
    const Case cases[] = {{1, 0, {0}}, {3, 0, {2}}, {4, 1, {0}}, {6, 1, {2}}};
    for (const Case& c : cases) {
        EXPECT_EQ(grid.namedAt(c.point), c.named) << c.point;
        EXPECT_EQ(grid.valuesAt(c.point), c.values) << c.point;
    }
    const Grid pointsOnly{4, {}, 1};
    EXPECT_EQ(pointsOnly.points(), 4);
    EXPECT_EQ(pointsOnly.namedAt(4), 3u);
}

TEST(Grid, RunCountsAreRefusedPastTheLimitWithoutOverflow) {
    Experiment e;
    e.replicates = 1000;
    e.vary = {{"a", std::vector<std::string>(1000, "1")}};
    // The limit itself is allowed: 1000 values times 1000 replicates is exactly 1,000,000.
    EXPECT_EQ(runCountWithin(e, 1'000'000), 1'000'000);
    e.vary.push_back({"b", {"1", "2"}});
    EXPECT_EQ(runCountWithin(e, 1'000'000), std::nullopt);
    e.points.resize(3);
    EXPECT_EQ(runCountWithin(e, 6'000'000), 6'000'000);
    EXPECT_EQ(runCountWithin(e, 5'999'999), std::nullopt);
    // An empty list of points counts as a factor of one, not zero, leaving 1000 * 2 * 1000.
    e.points.clear();
    EXPECT_EQ(runCountWithin(e, 2'000'000), 2'000'000);
    e.replicates = 2'000'001;
    EXPECT_EQ(runCountWithin(e, 2'000'000), std::nullopt);
    // 2^31 - 1 to the power of several axes would overflow 64 bits if multiplied out.
    e.replicates = 2'147'483'647;
    EXPECT_EQ(runCountWithin(e, 2'147'483'647), std::nullopt);
}

TEST(Grid, ShardsTakeEveryNthRun) {
    struct Case {
        Shard shard;
        std::int64_t total, runs, first, last;
    };
    // Shard 2 of 3 takes runs 2, 5 and 8. Shard 4 of 4 has no share in 3 runs, yet run(0) still
    // answers 4, so runsOf must be asked first.
    const Case cases[] = {
        {{1, 1}, 10, 10, 1, 10}, {{1, 3}, 10, 4, 1, 10}, {{2, 3}, 10, 3, 2, 8},
        {{3, 3}, 10, 3, 3, 9},   {{4, 4}, 3, 0, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shard.index << "/" << c.shard.count);
        EXPECT_EQ(c.shard.runsOf(c.total), c.runs);
        EXPECT_EQ(c.shard.run(0), c.first);
        if (c.runs > 0) {
            EXPECT_EQ(c.shard.run(c.runs - 1), c.last);
        }
    }
}

}  // namespace
}  // namespace selva
