#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace selva {

// A line for the user, such as that the directory cannot be locked.
using MergeNote = std::function<void(const std::string&)>;

// Joins the shard files of a sweep directory into runs.csv and series.csv, the same bytes a
// one-process sweep writes, holding the directory's lock meanwhile. A directory in use, a
// shard missing, incomplete or of another sweep is refused with SweepError, and nothing is
// written then.
void mergeShards(const std::string& dir, const MergeNote& note);

// The N of the shard files runs.K-of-N.csv and series.K-of-N.csv in the directory; nothing when
// it holds none. SweepError for a K not from 1 to N, or for the shards of two slicings.
std::optional<std::int64_t> shardSlicing(const std::string& dir);

}  // namespace selva
