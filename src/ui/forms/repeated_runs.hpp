#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "sim/run_outcomes.hpp"
#include "sim/run_script.hpp"

namespace selva {

// One of the repeated runs as it ended: its number from 1, its seed, its outcomes.
struct RepeatedRun {
    std::int64_t number = 0;
    std::uint64_t seed = 0;
    RunOutcome outcome;
};

// The runs of a Repeat runs command, in number order: all that were asked for, or after Esc
// the runs 1 to k that ended before the first that did not.
struct RepeatedRuns {
    std::uint64_t baseSeed = 0;
    std::int64_t asked = 0;
    bool stopped = false;  // fewer were kept than were asked for
    std::vector<RepeatedRun> runs;
};

// Run number of many with no screen, from the seed bacterium, as `batch --stop-when-extinct`
// runs it with the seed runSeed(baseSeed, number) and the script's Esc and F1 ticks; nothing
// when the flag abandoned it.
std::optional<RepeatedRun> repeatRun(const Parameters& params, const Bacterium& seed,
                                     const RunScript& script, std::uint64_t baseSeed,
                                     std::int64_t number, const std::atomic<bool>& stop);

// The ended runs before the first that did not end, by number: after a stop, the same runs as
// that many asked for from the base seed, whichever later ones had ended by then.
std::vector<RepeatedRun> endedPrefix(const std::vector<std::optional<RepeatedRun>>& ended);

OutcomeTally tallyOf(const RepeatedRuns& repeated);

}  // namespace selva
