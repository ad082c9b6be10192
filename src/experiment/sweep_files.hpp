#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "io/file.hpp"

namespace selva {

// runs.csv and series.csv, or runs.K-of-N.csv and series.K-of-N.csv for a shard.
struct SweepFiles {
    std::string runsPath;
    std::string seriesPath;  // empty when the experiment writes no series
    File runs;
    File series;
    std::int64_t runsDone = 0;         // whole runs already in the files, when resumed
    std::vector<std::string> missing;  // the files a resume did not find, so started anew
};

// Opens the files anew with their headers, or, resuming, keeps the runs that are whole in
// both (a row of runs.csv that is its run's, by the grid and the base seed, and every series
// row a run sampled every interval ticks must have) and cuts off whatever an interruption
// left after them. A resume that misses either file starts both anew. An experiment with
// `series = false` has runs.csv alone, and a run is whole with its row.
SweepFiles openSweepFiles(const std::string& dir, const Experiment& experiment,
                          std::uint64_t baseSeed, const std::optional<Shard>& shard, bool resume);

// Closes both files; FileError when what they held back cannot be written.
void closeSweepFiles(SweepFiles& files);

}  // namespace selva
