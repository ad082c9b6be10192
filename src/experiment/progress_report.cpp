/*
 * Turns counts of finished runs into an elapsed time and an estimate of the time left, and shows
 * them in one of two ways. operator() keeps the counts, starts its clock at the first call and
 * works out the pace. It then passes both times to drawBar, which holds back by time, or to
 * writeLine, which holds back by percentage. interrupted() shows the last call's counts again, so
 * it does nothing before a first call.
 */
#include "experiment/progress_report.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include <string>

namespace selva {

namespace {

// Minutes and seconds, with the fraction dropped. Minutes are not turned into hours: 3725 seconds
// give 62:05.
std::string clockText(double seconds) {
    const auto whole = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

// The pane's width, read at each drawing since a pane may be resized; 80 when unknown.
std::size_t columnsOf(std::FILE* err) {
    winsize size{};
    if (ioctl(fileno(err), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

}  // namespace

std::string progressBar(std::int64_t done, std::int64_t total, const std::string& elapsed,
                        const std::string& left, std::size_t columns) {
    const std::size_t room = columns > 1 ? columns - 1 : 0;
    const std::string runs = std::to_string(done) + "/" + std::to_string(total);
    const std::string counts = runs + " runs  " + elapsed + " elapsed  " + left + " left";
    constexpr std::size_t widest = 30;
    constexpr std::size_t narrowest = 10;
    // The 3 are the two brackets and the space after them. With counts of 40 characters, 80
    // columns give a bar of 30 cells, 60 columns one of 16, and below 54 columns there is none.
    if (counts.size() + narrowest + 3 <= room) {
        const std::size_t width = std::min(widest, room - counts.size() - 3);
        // Multiplied before the division, which would otherwise give 0 until the end: 7 of 20 runs
        // on 30 cells fill 210 / 20 = 10. It needs total above 0 and done no greater than total.
        const auto filled =
            static_cast<std::size_t>(done * static_cast<std::int64_t>(width) / total);
        std::string bar = "[";
        bar.append(filled, '#').append(width - filled, '.').append("] ").append(counts);
        return bar;
    }
    std::string timeLeft = runs;
    timeLeft.append("  ").append(left).append(" left");
    for (const std::string& shorter : {counts, timeLeft, runs}) {
        if (shorter.size() <= room) {
            return shorter;
        }
    }
    return runs.substr(0, room);
}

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
    // Without a run finished since the first call there is no pace to show, so nothing is written,
    // unless the sweep was complete from the start.
    if (done == firstDone_ && !last) {
        return;
    }
    // For a sweep resumed at 40 of 100 runs that stands at 60 after 20 seconds, a run takes 1
    // second and the 40 still to do give 0:40.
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
    // At most ten drawings a second, but the last one is never held back, as it also ends the
    // line.
    if (!last && now - shown_ < std::chrono::milliseconds(100)) {
        return;
    }
    shown_ = now;
    const std::string bar = progressBar(done_, total_, elapsed, left, columnsOf(err_));
    // The carriage return goes back to the start of the line without erasing it, so blanks cover
    // what a longer bar left: 60 characters followed by 57 take 3 blanks.
    std::fprintf(err_, "\r%s%s", bar.c_str(),
                 std::string(barLength_ > bar.size() ? barLength_ - bar.size() : 0, ' ').c_str());
    barLength_ = bar.size();
    if (last) {
        std::fputc('\n', err_);
    }
}

void ProgressReport::writeLine(const std::string& elapsed, const std::string& left) {
    const std::int64_t percent = done_ * 100 / total_;
    // Steps of 5 %: 10 to 14 % are all step 2, and 15 % opens step 3. lastStep_ starts at -1, so
    // that step 0 is written too.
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
        // Clears the time of the last drawing, so that the 100 ms limit does not hold back counts
        // that were never drawn.
        shown_ = {};
        (*this)(done_, total_);
        std::fputc('\n', err_);
    }
}

}  // namespace selva
