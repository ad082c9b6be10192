/*
 * Reduces each finished run to a RunOutcome and adds it to a tally that keeps no runs. runOutcome
 * turns the end into its place in runEnds, add uses that place as an index, and
 * medianExtinctionTick works from the ticks that add counted.
 */
#include "sim/run_outcomes.hpp"

#include <algorithm>
#include <string_view>

namespace selva {

RunOutcome runOutcome(RunEnd end, const RunState& state, const Census& counts) {
    // Compares the text, not the pointers. Every end's word must be in runEnds, or the place would
    // lie past the end of the array that add indexes.
    const auto place = std::find(runEnds.begin(), runEnds.end(), std::string_view(runEndName(end)));
    return {static_cast<std::size_t>(place - runEnds.begin()),
            state.tick,
            state.births,
            state.alive,
            counts.naturalDeaths,
            counts.antibioticDeaths,
            state.dosesGiven,
            counts.resistant};
}

void OutcomeTally::add(const RunOutcome& run) {
    ++runs;
    ++ends[run.end];
    tick.add(static_cast<double>(run.tick));
    births.add(static_cast<double>(run.births));
    alive.add(static_cast<double>(run.alive));
    naturalDeaths.add(static_cast<double>(run.naturalDeaths));
    antibioticDeaths.add(static_cast<double>(run.antibioticDeaths));
    doses.add(static_cast<double>(run.doses));
    // Runs with none alive have no share: this avoids a division by zero and keeps them out of the
    // mean.
    if (run.alive > 0) {
        resistantShare.add(static_cast<double>(run.resistant) / static_cast<double>(run.alive));
    }
    // Doubling avoids rounding: 5 of 10 is no majority, 6 is, and 0 of 0 is not.
    if (2 * run.resistant > run.alive) {
        ++resistantMajority;
    }
    if (runEnds[run.end] == std::string_view("extinct")) {
        ++extinctionTicks[run.tick];
    }
}

double OutcomeTally::medianExtinctionTick() const {
    std::int64_t count = 0;
    for (const auto& entry : extinctionTicks) {
        count += entry.second;
    }
    // The values at places (count - 1) / 2 and count / 2, counted from 0; the same for odd n.
    const std::int64_t lower = (count - 1) / 2;
    const std::int64_t upper = count / 2;
    std::int64_t seen = 0;
    double low = 0;
    // The map goes by rising tick, and seen counts the runs before the entry. With ticks 10, 20,
    // 40, 40 the places are 1 and 2: low becomes 20, then 40 covers place 2 and the result is 30.
    // low must be set before the second test, since one entry can cover both places.
    for (const auto& [extinctionTick, n] : extinctionTicks) {
        if (seen <= lower && lower < seen + n) {
            low = static_cast<double>(extinctionTick);
        }
        if (seen <= upper && upper < seen + n) {
            return (low + static_cast<double>(extinctionTick)) / 2;
        }
        seen += n;
    }
    return low;
}

}  // namespace selva
