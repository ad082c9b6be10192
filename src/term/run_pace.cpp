/*
 * Keeps a simulated clock that runs at a multiple of real time, stands still while paused, or goes
 * tick by tick at pace 0. The time is base_ plus the real time since realBase_ times the pace, so
 * both must be rebased before the pace or the pause changes.
 */
#include "term/run_pace.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "sim/run_colony.hpp"

namespace selva {

namespace {

constexpr int lastIndex = static_cast<int>(std::size(RunPace::paces)) - 1;
constexpr std::size_t promptWidth = 28;

// The text, then the pace right-aligned with a space on each side.
std::string withPace(std::string text, int pace) {
    const std::string label = pace == 0 ? "max" : std::to_string(pace) + "x";
    // For 4x the text is filled or cut to 25, which with the label and one space makes 28.
    text.resize(promptWidth - label.size() - 1, ' ');
    return text + label + " ";
}

}  // namespace

bool RunPace::take(Press press, double realNow) {
    switch (press) {
        case Press::pause:
        case Press::space:
            rebase(realNow);
            paused_ = !paused_;
            return true;
        case Press::faster:
        case Press::slower:
            rebase(realNow);
            index_ = std::clamp(index_ + (press == Press::faster ? 1 : -1), 0, lastIndex);
            return true;
        default:
            return false;
    }
}

double RunPace::clock(double realNow) {
    if (paused_) {
        return base_;
    }
    if (pace() == 0) {
        // Each call moves the time on by a tick here, so asking twice is not the same as asking
        // once.
        base_ += tickSeconds;
        realBase_ = realNow;
        return base_;
    }
    return base_ + (realNow - realBase_) * pace();
}

int RunPace::waitMs(double deadline, double realNow) {
    if (paused_) {
        return -1;
    }
    if (pace() == 0) {
        return 0;
    }
    // One simulated second ahead at pace 4 is 250 ms. Rounding up avoids waking before the
    // deadline.
    const double real = (deadline - clock(realNow)) / pace();
    return std::max(0, static_cast<int>(std::ceil(real * 1000.0)));
}

std::string RunPace::prompt() const {
    if (paused_) {
        return withPace("PAUSED: <P> goes on", pace());
    }
    if (normal()) {
        return {};
    }
    return withPace("<F1> a/biotic <ESC> end", pace());
}

void RunPace::rebase(double realNow) {
    base_ = clock(realNow);
    realBase_ = realNow;
}

}  // namespace selva
