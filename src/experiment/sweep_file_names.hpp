#pragma once

#include <optional>
#include <string>

#include "experiment/grid.hpp"

namespace selva {

// runs.csv and series.csv, or runs.K-of-N.csv and series.K-of-N.csv for a shard.
std::string runsFileName(const std::optional<Shard>& shard);
std::string seriesFileName(const std::optional<Shard>& shard);
// sweep.lock, or sweep.K-of-N.lock for a shard.
std::string lockFileName(const std::optional<Shard>& shard);

}  // namespace selva
