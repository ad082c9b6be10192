#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "experiment/grid.hpp"
#include "experiment/sweep_files.hpp"
#include "experiment/sweep_plan.hpp"

namespace selva {

struct SweepOptions {
    unsigned jobs = 1;
    std::optional<Shard> shard;
};

// Runs done and runs in all, after each run written.
using SweepProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// Runs the plan's runs (those of the shard, if any) after the files' runsDone, `jobs` at a
// time, and writes their rows in run order as they complete. A raised stop flag ends the
// sweep after the rows already written; the first error of a run or of a write raises it and
// is thrown once every worker has stopped. Returns the runs now in the files.
std::int64_t runSweep(const SweepPlan& plan, const SweepOptions& options, SweepFiles& files,
                      std::atomic<bool>& stop, const SweepProgress& progress);

}  // namespace selva
