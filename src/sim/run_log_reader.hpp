#pragma once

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

// Every run of a run log in file order, one per header line; CR LF or LF line ends. A sample's
// tick is its whole seconds x 5, which is all the log keeps. The reader's limit is no more than
// runLogLineLimit.
std::vector<RunHistory> readRunLog(LineReader& in);

// Far beyond the longest line the writer makes: a longer one is not a run log's.
inline constexpr std::size_t runLogLineLimit = 4096;

}  // namespace selva
