#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "model/colony.hpp"
#include "model/parameters.hpp"

namespace selva {

// What every run of a sweep shares, read-only: the base parameters (after `set`), the
// grid and the run options.
struct SweepPlan {
    Experiment experiment;
    Parameters base;
    Bacterium seed;  // the base seed bacterium of colony entries 1 and seedSlot
    Grid grid;
    std::uint64_t baseSeed = 0;
};

// Loads the base parameters, applies `set` and checks every grid point against the run's
// precondition, so that no run can be refused once the sweep has started. A refusal throws
// SweepError naming the point and its values; a base file that cannot be read, FileError.
SweepPlan makeSweepPlan(Experiment experiment, std::uint64_t baseSeed);

// The parameters of a grid point, with the seed in colony entries 1 and seedSlot; the
// message of the first value refused, or of the run check.
std::optional<std::string> pointParameters(const SweepPlan& plan, std::int64_t point,
                                           Parameters& parameters, Colony& colony);

}  // namespace selva
