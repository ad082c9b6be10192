#include "experiment/progress_report.hpp"

#include <unistd.h>

#include <string>

namespace selva {

namespace {

std::string clockText(double seconds) {
    const auto whole = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace

ProgressReport::ProgressReport(std::FILE* err, bool quiet)
    : err_(err), quiet_(quiet), terminal_(isatty(fileno(err)) == 1) {}

void ProgressReport::operator()(std::int64_t done, std::int64_t total) {
    if (quiet_ || total == 0) {
        return;
    }
    done_ = done;
    total_ = total;
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        start_ = now;
        firstDone_ = done;
    }
    const bool last = done == total;
    if (done == firstDone_ && !last) {
        return;
    }
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // The pace of the runs done here, not of those a resumed sweep found done.
    const std::string left = done > firstDone_
                                 ? clockText(elapsed / static_cast<double>(done - firstDone_) *
                                             static_cast<double>(total - done))
                                 : "?";
    if (terminal_) {
        drawBar(now, clockText(elapsed), left);
    } else {
        writeLine(clockText(elapsed), left);
    }
    std::fflush(err_);
}

void ProgressReport::drawBar(std::chrono::steady_clock::time_point now, const std::string& elapsed,
                             const std::string& left) {
    const bool last = done_ == total_;
    if (!last && now - shown_ < std::chrono::milliseconds(100)) {
        return;
    }
    shown_ = now;
    constexpr int width = 30;
    const auto filled = static_cast<int>(done_ * width / total_);
    std::fprintf(err_, "\r[%s%s] %lld/%lld runs  %s elapsed  %s left ",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(width - filled), '.').c_str(),
                 static_cast<long long>(done_), static_cast<long long>(total_), elapsed.c_str(),
                 left.c_str());
    if (last) {
        std::fputc('\n', err_);
    }
}

void ProgressReport::writeLine(const std::string& elapsed, const std::string& left) {
    const std::int64_t percent = done_ * 100 / total_;
    if (percent / 5 == lastStep_ && done_ != total_) {
        return;
    }
    lastStep_ = percent / 5;
    std::fprintf(err_, "sweep: %lld/%lld runs (%lld%%), %s elapsed, %s left\n",
                 static_cast<long long>(done_), static_cast<long long>(total_),
                 static_cast<long long>(percent), elapsed.c_str(), left.c_str());
}

void ProgressReport::interrupted() {
    if (!quiet_ && terminal_ && started_) {
        shown_ = {};
        (*this)(done_, total_);
        std::fputc('\n', err_);
    }
}

}  // namespace selva
