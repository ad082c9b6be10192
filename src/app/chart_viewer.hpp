#pragma once

#include "sim/run_history.hpp"

namespace selva {

// Shows the chart form of a run on the terminal until it is closed; returns the exit status.
int showChart(RunHistory history);

}  // namespace selva
