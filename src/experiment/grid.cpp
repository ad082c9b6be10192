/*
 * Converts between a sweep's run numbers and the grid point, replicate and axis values they stand
 * for. The numbers are read like digits of mixed base, so one run number is enough to find its
 * settings, with no table kept. gridOf takes the sizes from an Experiment, and runCountWithin
 * checks their product against a limit.
 */
#include "experiment/grid.hpp"

#include <algorithm>

namespace selva {

// With no axes the product stays 1: the base alone is one point.
std::int64_t Grid::axisPoints() const {
    std::int64_t product = 1;
    for (std::int64_t size : axisSizes) {
        product *= size;
    }
    return product;
}

std::int64_t Grid::points() const {
    return std::max<std::int64_t>(named, 1) * axisPoints();
}

std::int64_t Grid::runs() const {
    return points() * replicates;
}

std::int64_t Grid::pointOf(std::int64_t run) const {
    return (run - 1) / replicates + 1;
}

std::int64_t Grid::replicateOf(std::int64_t run) const {
    return (run - 1) % replicates + 1;
}

std::size_t Grid::namedAt(std::int64_t point) const {
    return static_cast<std::size_t>((point - 1) / axisPoints());
}

std::vector<std::size_t> Grid::valuesAt(std::int64_t point) const {
    std::vector<std::size_t> indices(axisSizes.size());
    std::int64_t rest = (point - 1) % axisPoints();
    // The last axis is the lowest digit. With sizes 2 and 3, point 6 leaves rest 5: 5 % 3 = 2,
    // then 5 / 3 = 1, giving indices 1 and 2.
    for (std::size_t a = axisSizes.size(); a-- > 0;) {
        indices[a] = static_cast<std::size_t>(rest % axisSizes[a]);
        rest /= axisSizes[a];
    }
    return indices;
}

Grid gridOf(const Experiment& experiment) {
    Grid grid;
    grid.named = static_cast<std::int64_t>(experiment.points.size());
    for (const Axis& axis : experiment.vary) {
        grid.axisSizes.push_back(static_cast<std::int64_t>(axis.values.size()));
    }
    grid.replicates = experiment.replicates;
    return grid;
}

std::optional<std::int64_t> runCountWithin(const Experiment& experiment, std::int64_t limit) {
    std::int64_t count = experiment.replicates;
    if (count > limit) {
        return std::nullopt;
    }
    std::vector<std::size_t> sizes = {std::max<std::size_t>(experiment.points.size(), 1)};
    for (const Axis& axis : experiment.vary) {
        sizes.push_back(axis.values.size());
    }
    for (const std::size_t each : sizes) {
        const auto size = static_cast<std::int64_t>(each);
        // Both factors are within a limit below 2^31 here: the product fits in 64 bits.
        if (size > limit || count * size > limit) {
            return std::nullopt;
        }
        count *= size;
    }
    return count;
}

// Of 10 runs, slice 2 of 4 holds (10 - 2) / 4 + 1 = 3: runs 2, 6 and 10.
std::int64_t Shard::runsOf(std::int64_t totalRuns) const {
    return totalRuns < index ? 0 : (totalRuns - index) / count + 1;
}

}  // namespace selva
