#include "sim/run_prompt.hpp"

#include "model/colony.hpp"

namespace selva {

std::string runPrompt(const RunState& state, std::span<const std::int32_t> regimenAt) {
    if (state.alive == 0) {
        return extinctWord;
    }
    if (!state.f1Armed) {
        return {};
    }
    // The list need not be sorted: the command line takes the ticks in any order. A tick after
    // the last never comes.
    std::int32_t next = -1;
    for (const std::int32_t tick : regimenAt) {
        if (tick > state.tick && tick <= lastTick && (next < 0 || tick < next)) {
            next = tick;
        }
    }
    if (next < 0) {
        return {};
    }
    return "F1 at " + std::to_string(next / ticksPerSecond) + " s";
}

}  // namespace selva
