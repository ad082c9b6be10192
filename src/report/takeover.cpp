/*
 * Files each run under a tick, as an event if it was taken over and as censored if not, then draws
 * the share from ever and the median tick from times.
 */
#include "report/takeover.hpp"

#include <limits>

namespace selva {

void TakeoverTally::add(std::optional<std::int64_t> takeoverTick, std::int64_t finalTick) {
    if (takeoverTick) {
        ++ever;
        ++times[*takeoverTick].events;
    } else {
        ++times[finalTick].censored;
    }
}

std::vector<Figure> takeoverFigures(const TakeoverTally& takeover, std::int64_t runs) {
    Figure share{"share_ever_resistant_majority",
                 runs,
                 static_cast<double>(takeover.ever) / static_cast<double>(runs),
                 {},
                 true};
    // A single run gives its value without an interval, in both figures.
    if (runs >= 2) {
        share.interval = wilsonInterval(takeover.ever, runs);
    }
    const SurvivalMedian median = survivalMedian(kaplanMeier(takeover.times));
    Figure tick{"median_takeover_tick", runs, {}, {}};
    if (median.value) {
        tick.value = static_cast<double>(*median.value);
    } else {
        tick.notReached = true;
    }
    // Without a low end there is no interval at all; without a high end it is open to infinity,
    // which appendDouble writes as an empty column.
    if (runs >= 2 && median.low) {
        constexpr double unreached = std::numeric_limits<double>::infinity();
        tick.interval = Interval{static_cast<double>(*median.low),
                                 median.high ? static_cast<double>(*median.high) : unreached};
    }
    return {share, tick};
}

}  // namespace selva
