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
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const std::int64_t percent = done * 100 / total;
    const bool last = done == total;
    std::string left = "?";
    if (done > firstDone_) {
        left = clockText(elapsed / static_cast<double>(done - firstDone_) *
                         static_cast<double>(total - done));
    }
    if (done == firstDone_ && !last) {
        return;
    }
    if (terminal_) {
        if (!last && now - shown_ < std::chrono::milliseconds(100)) {
            return;
        }
        shown_ = now;
        constexpr int width = 30;
        const auto filled = static_cast<int>(done * width / total);
        std::fprintf(err_, "\r[%s%s] %lld/%lld runs  %s elapsed  %s left ",
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(width - filled), '.').c_str(),
                     static_cast<long long>(done), static_cast<long long>(total),
                     clockText(elapsed).c_str(), left.c_str());
        if (last) {
            std::fputc('\n', err_);
        }
    } else if (percent / 5 != lastStep_ || last) {
        lastStep_ = percent / 5;
        std::fprintf(err_, "sweep: %lld/%lld runs (%lld%%), %s elapsed, %s left\n",
                     static_cast<long long>(done), static_cast<long long>(total),
                     static_cast<long long>(percent), clockText(elapsed).c_str(), left.c_str());
    }
    std::fflush(err_);
}

void ProgressReport::interrupted() {
    if (!quiet_ && terminal_ && started_) {
        shown_ = {};
        (*this)(done_, total_);
        std::fputc('\n', err_);
    }
}

}  // namespace selva
