#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "model/colony.hpp"
#include "model/parameter_names.hpp"
#include "model/parameters.hpp"

namespace selva {

// What every run of a sweep shares, read-only: the base parameters (after `set`), the
// grid and the run options.
struct SweepPlan {
    Experiment experiment;
    std::string baseFile;  // the bytes the base parameters were read from; empty for the defaults
    Parameters base;
    Bacterium seed;  // the base seed bacterium of colony entries 1 and seedSlot
    // Each axis's values, read once: axisValues[a][i] is experiment.vary[a].values[i].
    std::vector<std::vector<ParameterValue>> axisValues;
    // The same as the rows show them: a number as it is, a name in UTF-8.
    std::vector<std::vector<std::string>> axisTexts;
    // What each named point sets, read once, in the file's order.
    std::vector<std::vector<ParameterValue>> namedValues;
    Grid grid;
    std::uint64_t baseSeed = 0;
    // A warning for each grid point whose regimen is in the trap, naming the point: the first
    // warningsKept of them, since a grid may have a billion; trappedPoints counts them all.
    static constexpr std::size_t warningsKept = 20;
    std::vector<std::string> warnings;
    std::int64_t trappedPoints = 0;
};

// Grid points checked and points in all: before the first, now and then, and after the last.
using PlanProgress = std::function<void(std::int64_t checked, std::int64_t points)>;

// Reads the base parameter file once, applies `set` and checks every grid point against the
// run's precondition, so that no run can be refused once the sweep has started, and notes
// the points in the regimen trap. A refusal throws SweepError naming the point and its
// values; a base file that cannot be read, FileError.
SweepPlan makeSweepPlan(Experiment experiment, std::uint64_t baseSeed,
                        const PlanProgress& progress = {});

// The plan of a sweep already made, from its record's experiment and base file bytes; its
// points were checked when it was made, so they are not checked again.
SweepPlan recordedPlan(Experiment experiment, std::string baseFile, std::uint64_t baseSeed);

// The parameters of a grid point, with the seed in colony entries 1 and seedSlot; the
// message of the run check when it refuses them.
[[nodiscard]] std::optional<std::string> pointParameters(const SweepPlan& plan, std::int64_t point,
                                                         Parameters& parameters, Colony& colony);

}  // namespace selva
