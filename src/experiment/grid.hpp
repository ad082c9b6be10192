#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "experiment/experiment_file.hpp"

namespace selva {

// The numbering of a sweep's runs, all from 1: the named points outermost, then the axes
// with the last varying fastest, replicates innermost, so run = (point - 1) x replicates +
// replicate.
struct Grid {
    std::int64_t named = 0;               // [[point]] tables; none is one point of the base
    std::vector<std::int64_t> axisSizes;  // in the experiment's axis order
    std::int64_t replicates = 1;

    std::int64_t points() const;
    std::int64_t runs() const;
    std::int64_t pointOf(std::int64_t run) const;
    std::int64_t replicateOf(std::int64_t run) const;
    // The named point (from 0) of a grid point; 0 when there are none.
    std::size_t namedAt(std::int64_t point) const;
    // Each axis's value index (from 0) at a point.
    std::vector<std::size_t> valuesAt(std::int64_t point) const;

  private:
    std::int64_t axisPoints() const;
};

Grid gridOf(const Experiment& experiment);

// The run count, or nothing when it passes the limit, which must be below 2^31.
std::optional<std::int64_t> runCountWithin(const Experiment& experiment, std::int64_t limit);

// Slice K of N holds the runs r with (r - 1) mod N = K - 1, every N-th run: slices of a
// grid whose cost grows along an axis stay even.
struct Shard {
    std::int64_t index = 1;
    std::int64_t count = 1;

    std::int64_t runsOf(std::int64_t totalRuns) const;
    // The n-th run of the slice, from 0.
    std::int64_t run(std::int64_t n) const { return index + n * count; }
};

}  // namespace selva
