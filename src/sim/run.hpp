#pragma once

#include <cstdint>
#include <span>

#include "io/output.hpp"
#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "model/random.hpp"
#include "model/run_state.hpp"
#include "sim/console.hpp"
#include "sim/notice.hpp"

namespace selva {

struct Run;

// Sees the colony at the end of every tick, after the run log: the recorders of a run.
class TickObserver {
  public:
    virtual ~TickObserver() = default;
    virtual void tickEnded(const Run& run) = 0;
};

// Everything one run touches, handed down to each step.
struct Run {
    const Parameters& params;
    Colony& colony;
    RunState& state;
    RandomSource& random;
    Console& console;
    Output* log = nullptr;  // where the run log goes, kept open by the caller; none: no log
    TickObserver* observer = nullptr;
    Notice* notice = nullptr;  // none in batch and sweeps: nobody is there to read it
    bool stopWhenExtinct = false;
    // The ticks at which the console presses F1, so that the status line can say when.
    std::span<const std::int32_t> regimenAt{};
    Pen pen{};  // the current colour
};

}  // namespace selva
