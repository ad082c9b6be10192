#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "model/intervals.hpp"
#include "sim/run_figures.hpp"

namespace selva {

// When a point's runs were first taken over (resistant more than half the living at the end of
// a tick): how many ever were, and the first such tick of each, a run never taken over counted as
// censored at its final tick, whatever ended it.
struct TakeoverTally {
    std::int64_t ever = 0;
    std::map<std::int64_t, TimeCounts> times;

    void add(std::optional<std::int64_t> takeoverTick, std::int64_t finalTick);
};

// share_ever_resistant_majority (Wilson), then median_takeover_tick: the Kaplan-Meier median
// with its Brookmeyer-Crowley interval, taken over all the point's runs. A median the curve
// never falls to has no value and says it was not reached; an interval's end not reached is
// infinite.
std::vector<Figure> takeoverFigures(const TakeoverTally& takeover, std::int64_t runs);

}  // namespace selva
