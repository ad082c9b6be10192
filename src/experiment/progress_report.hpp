#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace selva {

// The bar's line for a pane columns wide, within columns - 1 so that it never wraps: the bar
// narrows to 10 cells, then goes, then the elapsed time, then the time left.
std::string progressBar(std::int64_t done, std::int64_t total, const std::string& elapsed,
                        const std::string& left, std::size_t columns);

// The sweep's progress on err: a bar redrawn in place on a terminal; a line every 5 % anywhere
// else; nothing when quiet. Called with the runs done and the runs in all.
class ProgressReport {
  public:
    ProgressReport(std::FILE* err, bool quiet);

    void operator()(std::int64_t done, std::int64_t total);

    // A bar left unfinished by a stop shows the runs written, and gets its line end.
    void interrupted();

  private:
    void drawBar(std::chrono::steady_clock::time_point now, const std::string& elapsed,
                 const std::string& left);
    void writeLine(const std::string& elapsed, const std::string& left);

    std::FILE* err_;
    bool quiet_;
    bool terminal_;
    bool started_ = false;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point shown_;
    std::int64_t firstDone_ = 0;
    std::int64_t done_ = 0;
    std::int64_t total_ = 0;
    std::int64_t lastStep_ = -1;
    std::size_t barLength_ = 0;  // of the bar last drawn, which a shorter one must cover
};

}  // namespace selva
