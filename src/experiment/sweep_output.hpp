#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "experiment/grid.hpp"
#include "io/file.hpp"

namespace selva {

// A sweep that must not start or go on: another experiment's directory, a missing shard.
class SweepError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the directory records of the sweep: its experiment, seed and size.
struct SweepRecord {
    std::string experiment;  // the experiment file's bytes
    std::string params;      // the base parameter file's bytes; empty for the built-ins
    std::string version;
    std::uint64_t seed = 0;
    std::int64_t runs = 0;
};

// The same experiment file on the same base parameters.
bool sameExperiment(const SweepRecord& a, const SweepRecord& b);

// The record of a directory that holds a sweep; nothing for a new or empty directory.
std::optional<SweepRecord> readSweepRecord(const std::string& dir);

// Creates the directory when missing and writes experiment.toml, sweep.txt, variants.csv and
// a copy of the base parameter file (params.dat), each whole or not at all, so that shards
// may start side by side. A directory that holds another experiment's files is refused unless
// forced.
void prepareSweepDirectory(const std::string& dir, const SweepRecord& record,
                           const std::string& variants, bool force);

// runs.csv and series.csv, or runs.K-of-N.csv and series.K-of-N.csv for a shard.
struct SweepFiles {
    std::string runsPath;
    std::string seriesPath;
    File runs;
    File series;
    std::int64_t runsDone = 0;  // whole runs already in the files, when resumed
};

std::string runsFileName(const std::optional<Shard>& shard);
std::string seriesFileName(const std::optional<Shard>& shard);

// Opens the files anew with their headers, or, resuming, keeps the runs that are whole in
// both (every series row a run sampled every interval ticks must have) and cuts off whatever
// an interruption left after them.
SweepFiles openSweepFiles(const std::string& dir, const std::optional<Shard>& shard,
                          const std::string& runsHeader, const std::string& seriesHeader,
                          std::int32_t interval, bool resume);

}  // namespace selva
