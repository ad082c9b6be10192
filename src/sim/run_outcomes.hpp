#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "model/census.hpp"
#include "model/intervals.hpp"
#include "model/run_state.hpp"
#include "sim/run_colony.hpp"

namespace selva {

// The ends a run can have, in the order a summary shows them.
inline constexpr std::array<const char*, 4> runEnds = {"extinct", "births-limit", "last-tick",
                                                       "esc"};

// One run's outcomes, as its row of runs.csv gives them.
struct RunOutcome {
    std::size_t end = 0;  // its place in runEnds
    std::int64_t tick = 0;
    std::int64_t births = 0;
    std::int64_t alive = 0;
    std::int64_t naturalDeaths = 0;
    std::int64_t antibioticDeaths = 0;
    std::int64_t doses = 0;
    std::int64_t resistant = 0;
};

// The outcomes of a run as it ended.
RunOutcome runOutcome(RunEnd end, const RunState& state, const Census& counts);

// What a summary keeps of some runs: counts and running moments, and the ticks of extinction
// counted by tick (at most one entry per tick of a run), never the runs.
struct OutcomeTally {
    std::int64_t runs = 0;
    std::array<std::int64_t, runEnds.size()> ends{};
    std::int64_t resistantMajority = 0;  // runs whose living are more than half resistant
    Moments tick, births, alive, naturalDeaths, antibioticDeaths, doses;
    Moments resistantShare;  // over the runs with any bacterium alive at the end
    std::map<std::int64_t, std::int64_t> extinctionTicks;

    void add(const RunOutcome& run);
    // The median tick of extinction; for at least one extinct run.
    double medianExtinctionTick() const;
};

}  // namespace selva
