/*
 * Collects the samples behind a run's chart: tickEnded takes them at a fixed interval, and finish,
 * called after the run, adds the end state.
 */
#include "sim/run_history.hpp"

#include <algorithm>

#include "model/census.hpp"
#include "model/colony.hpp"

namespace selva {

void HistoryRecorder::tickEnded(const Run& run) {
    if (run.state.tick % historyIntervalTicks == 0) {
        record(run, run.state.tick);
    }
}

void HistoryRecorder::finish(const Run& run) {
    // A run that reaches the last tick leaves its counter one past it.
    const std::int32_t tick = std::min(run.state.tick, lastTick);
    if (history_.samples.empty() || history_.samples.back().tick != tick) {
        record(run, tick);
    }
}

void HistoryRecorder::record(const Run& run, std::int32_t tick) {
    const Census counts = census(run.colony, run.state.births);
    // Filled by position, so the order must follow RunSample's fields. The living are counted by
    // the run state, the rest by a census of the entries used so far.
    history_.samples.push_back({tick, run.state.alive, counts.resistant, counts.naturalDeaths,
                                counts.antibioticDeaths, run.state.antibioticLevel});
}

}  // namespace selva
