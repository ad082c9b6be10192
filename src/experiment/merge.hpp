#pragma once

#include <string>

namespace selva {

// Joins the shard files of a sweep directory into runs.csv and series.csv, the same bytes a
// one-process sweep writes. A shard missing, incomplete or of another sweep is refused with
// SweepError, and nothing is written then.
void mergeShards(const std::string& dir);

}  // namespace selva
