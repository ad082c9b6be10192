#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "experiment/sweep_error.hpp"

namespace selva {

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

}  // namespace selva
