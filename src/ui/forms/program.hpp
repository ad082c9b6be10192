#pragma once

#include <cstdint>

#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "model/run_state.hpp"

namespace selva {

// What the forms share from start-up to exit: the parameter set, the colony table with the
// seed in entries 1 and seedSlot, the last run's counters, and the field checks' flag.
struct Program {
    Parameters params;
    Colony colony = makeColony();
    RunState state;
    std::int16_t fieldError = 0;
};

}  // namespace selva
