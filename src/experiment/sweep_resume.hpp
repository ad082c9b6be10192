#pragma once

#include <cstdint>

#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "experiment/sweep_columns.hpp"
#include "experiment/sweep_files.hpp"

namespace selva {

// Opens the slice's files (by their paths in files) to resume them. A run counts as done only
// with all of its series rows; the rows of any later run go.
void resumeSweepFiles(SweepFiles& files, const SweepColumns& columns, const Experiment& experiment,
                      std::uint64_t baseSeed, const Shard& slice);

}  // namespace selva
