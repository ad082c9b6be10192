#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/error.hpp"
#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "io/file.hpp"

namespace selva {

// A sweep that must not start or go on: another experiment's directory, a missing shard.
class SweepError : public Error {
  public:
    using Error::Error;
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

// Creates the directory, with its parents, when missing; a name that is a dangling link or not
// a directory is refused with SweepError.
void makeSweepDirectory(const std::string& dir);

// Writes into the directory (made by makeSweepDirectory) experiment.toml, sweep.txt, variants.csv
// and a copy of the base parameter file (params.dat), each whole or not at all, so that shards may
// start side by side. A directory that holds another experiment's files is refused unless they may
// be replaced.
void prepareSweepDirectory(const std::string& dir, const SweepRecord& record,
                           const std::string& variants, bool replace);

// The columns of a sweep's files, made once from its experiment.
struct SweepColumns {
    std::string runs;           // runs.csv's header, with its LF
    std::string series;         // series.csv's
    std::size_t tickField = 0;  // where the final tick stands in a row of runs.csv
};

SweepColumns sweepColumns(const Experiment& experiment);

// Longer than any header or row a sweep writes: a reader of its files need gather no more of
// one line.
constexpr std::size_t longestSweepLine = std::size_t{1} << 20;

// runs.csv and series.csv, or runs.K-of-N.csv and series.K-of-N.csv for a shard.
struct SweepFiles {
    std::string runsPath;
    std::string seriesPath;  // empty when the experiment writes no series
    File runs;
    File series;
    std::int64_t runsDone = 0;         // whole runs already in the files, when resumed
    std::vector<std::string> missing;  // the files a resume did not find, so started anew
};

std::string runsFileName(const std::optional<Shard>& shard);
std::string seriesFileName(const std::optional<Shard>& shard);
// sweep.lock, or sweep.K-of-N.lock for a shard.
std::string lockFileName(const std::optional<Shard>& shard);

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
