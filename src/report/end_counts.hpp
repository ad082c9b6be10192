#pragma once

#include <string>

#include "report/point_tally.hpp"

namespace selva {

// A line per point with how many of its runs each end stopped, then a warning for each point
// most of whose runs the births limit stopped before their regimen's last dose, where the
// figures at the end are not the regimen's.
std::string endCounts(const SweepTally& tally);

}  // namespace selva
