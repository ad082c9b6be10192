#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "experiment/sweep_plan.hpp"

namespace selva {

// The rows one run adds to runs.csv and series.csv.
struct RunRows {
    std::string runs;
    std::string series;
};

// Runs one colony exactly as `batch` would with the same values, seed and options. A raised
// stop flag abandons it early; its rows are then of no use.
RunRows runOne(const SweepPlan& plan, std::int64_t run, const std::atomic<bool>& stop);

}  // namespace selva
