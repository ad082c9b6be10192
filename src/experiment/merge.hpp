#pragma once

#include <functional>
#include <string>

namespace selva {

// A line for the user, such as that the directory cannot be locked.
using MergeNote = std::function<void(const std::string&)>;

// Joins the shard files of a sweep directory into runs.csv and series.csv, the same bytes a
// one-process sweep writes, holding the directory's lock meanwhile. A directory in use, a
// shard missing, incomplete or of another sweep is refused with SweepError, and nothing is
// written then.
void mergeShards(const std::string& dir, const MergeNote& note);

}  // namespace selva
