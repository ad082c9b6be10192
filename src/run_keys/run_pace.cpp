/*
 * Turns real seconds into the run's clock, and the run's deadlines back into real waits. The clock
 * is base_ plus the pace times the real time since realBase_, so a change of pace or a stop must
 * call rebase() first, while the old state still holds. At pace 0 each reading moves the clock
 * instead.
 */
#include "run_keys/run_pace.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "sim/run_colony.hpp"

namespace selva {

namespace {

constexpr int lastIndex = static_cast<int>(std::size(RunPace::paces)) - 1;
constexpr std::size_t promptWidth = 28;

// The text, then the pace right-aligned against the run's divider.
std::string withPace(std::string text, int pace) {
    const std::string label = paceLabel(pace);
    // Pads or cuts: beside a label of 3, the paused text's 22 characters become 25.
    text.resize(promptWidth - label.size(), ' ');
    return text + label;
}

}  // namespace

RunPace::RunPace(double realNow, int pace) : realBase_(realNow) {
    const auto* step = std::find(std::begin(paces), std::end(paces), pace);
    index_ = step == std::end(paces) ? 0 : static_cast<int>(step - std::begin(paces));
}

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
            // At either end the index stays, yet the press counts as taken.
            index_ = std::clamp(index_ + (press == Press::faster ? 1 : -1), 0, lastIndex);
            return true;
        default:
            return false;
    }
}

void RunPace::hide(bool hidden, double realNow) {
    if (hidden != hidden_) {
        // When the window shows again, hidden_ is still set here, so the hidden time is dropped.
        rebase(realNow);
        hidden_ = hidden;
    }
}

double RunPace::clock(double realNow) {
    if (stopped()) {
        return base_;
    }
    if (pace() == 0) {
        base_ += tickSeconds;
        realBase_ = realNow;
        return base_;
    }
    return base_ + (realNow - realBase_) * pace();
}

int RunPace::waitMs(double deadline, double realNow) {
    if (stopped()) {
        return -1;
    }
    // Must come before clock(), whose reading would move the run on, and before the division.
    if (pace() == 0) {
        return 0;
    }
    const double real = (deadline - clock(realNow)) / pace();
    // Rounded up so as not to wake early; a deadline already past gives 0, since -1 means stopped.
    return std::max(0, static_cast<int>(std::ceil(real * 1000.0)));
}

std::string RunPace::prompt(std::string_view runWord) const {
    if (paused_) {
        // F1 waits for the run to go on; these act at once.
        return withPace("PAUSED: P +/- ESC work", pace());
    }
    if (normal()) {
        return {};
    }
    return withPace((runWord.empty() ? "<F1> a/biotic" : std::string(runWord)) + " <ESC> end",
                    pace());
}

void RunPace::rebase(double realNow) {
    // As fast as the screen allows the clock moves only when read.
    if (!stopped() && pace() != 0) {
        base_ += (realNow - realBase_) * pace();
    }
    realBase_ = realNow;
}

}  // namespace selva
