/*
 * Plays single runs without a screen and gathers their results. A run gets its seed from the base
 * seed and its number, so its result does not depend on which runs finished before it.
 */
#include "ui/forms/repeated_runs.hpp"

#include "model/census.hpp"
#include "model/random.hpp"
#include "model/run_state.hpp"
#include "sim/batch_console.hpp"
#include "sim/run_colony.hpp"

namespace selva {

std::optional<RepeatedRun> repeatRun(const Parameters& params, const Bacterium& seed,
                                     const RunScript& script, std::uint64_t baseSeed,
                                     std::int64_t number, const std::atomic<bool>& stop) {
    // Colony, state, generator and console are local to the call, so calls on several threads do
    // not write to each other's run.
    Colony colony = makeColony();
    colony[1] = colony[seedSlot] = seed;
    const std::uint64_t runSeedValue = runSeed(baseSeed, number);
    BatchConsole console(runSeedValue, script.until, script.regimenAt, &stop);
    Xoshiro256 generator(0);
    RunState state;
    Run run{params, colony, state, generator, console};
    run.stopWhenExtinct = true;
    const RunEnd end = runColony(run);
    // The flag reads as Esc: such a run did not end by itself.
    if (end == RunEnd::esc && stop.load()) {
        return std::nullopt;
    }
    return RepeatedRun{number, runSeedValue, runOutcome(end, state, census(colony, state.births))};
}

std::vector<RepeatedRun> endedPrefix(const std::vector<std::optional<RepeatedRun>>& ended) {
    std::vector<RepeatedRun> kept;
    // Stops at the first gap: with runs 1, 2 and 4 ended, it keeps 1 and 2.
    while (kept.size() < ended.size() && ended[kept.size()]) {
        kept.push_back(*ended[kept.size()]);
    }
    return kept;
}

OutcomeTally tallyOf(const RepeatedRuns& repeated) {
    OutcomeTally tally;
    for (const RepeatedRun& run : repeated.runs) {
        tally.add(run.outcome);
    }
    return tally;
}

}  // namespace selva
