#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/error.hpp"
#include "io/line_reader.hpp"
#include "sim/run_history.hpp"

namespace selva {

// Why a file is not a run log, with the 1-based line where that shows (0 for the whole file).
class RunLogError : public Error {
  public:
    RunLogError(int line, const std::string& reason);
    int line() const { return line_; }

  private:
    int line_;
};

// What a run log holds: how many runs, one per header line, and the one asked for.
struct RunLog {
    int runs = 0;
    RunHistory run;  // empty when the log has no such run
};

// Reads a run log, CR LF or LF line ends, keeping the samples of one run only: the which-th
// (from 1), or the last. A sample's tick is its whole seconds x 5, which is all the log keeps;
// a long run's samples come thinned (ThinnedSamples). The reader's limit is no more than
// runLogLineLimit.
RunLog readRunLog(LineReader& in, std::optional<int> which = {});

// Far beyond the longest line the writer makes: a longer one is not a run log's.
inline constexpr std::size_t runLogLineLimit = 4096;

}  // namespace selva
