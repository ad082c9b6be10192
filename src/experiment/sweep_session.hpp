#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "experiment/grid.hpp"
#include "experiment/sweep.hpp"
#include "experiment/sweep_error.hpp"
#include "experiment/sweep_files.hpp"
#include "experiment/sweep_lock.hpp"
#include "experiment/sweep_plan.hpp"

namespace selva {

// A sweep the caller asked for in a way that cannot work, such as a shard without a fixed seed.
class SweepUsageError : public SweepError {
  public:
    using SweepError::SweepError;
};

struct SessionOptions {
    std::string experiment;  // the experiment file
    std::string dir;         // the output directory
    std::optional<Shard> shard;
    bool resume = false;
    bool replace = false;     // another experiment's files in dir may be replaced
    bool noRunLimit = false;  // a grid may have more than 1,000,000 runs
    std::string version;      // the program's, for sweep.txt
};

// A sweep set up and ready to run: its plan, and its files open after the runs already done.
struct SweepSession {
    SweepLock lock;  // first, so that it goes last, after the files
    SweepPlan plan;
    SweepFiles files;
    std::optional<Shard> shard;
    std::int64_t runs = 0;  // the runs of the shard, or of the whole grid
};

// A line for the user about what the set-up chose: the clock's seed, what a resume redoes.
using SessionNote = std::function<void(const std::string&)>;

// Reads the experiment and its base parameter file once each, locks the directory (refused at
// once when another sweep or merge holds it), chooses the base seed (the file's; resuming,
// the record's; else the clock's, noted), writes the directory's record and opens the files.
// Refusals throw SweepUsageError (a shard without a fixed seed), SweepError, ExperimentError or
// FileError.
SweepSession openSweepSession(const SessionOptions& options, const SessionNote& note);

// Runs the session's runs not yet done, as runSweep, and closes its files. Returns the runs
// now in the files.
std::int64_t runSweepSession(SweepSession& session, unsigned jobs, std::atomic<bool>& stop,
                             const SweepProgress& progress);

}  // namespace selva
