#include "sim/run_prompt.hpp"

#include <algorithm>

#include "model/colony.hpp"

namespace selva {

std::string runPrompt(const RunState& state, std::span<const std::int32_t> regimenAt) {
    if (state.alive == 0) {
        return extinctWord;
    }
    if (!state.f1Armed) {
        // A regimen that the script started: the F1 hint would offer a key that does nothing.
        const bool scripted = !state.regimenStarts.empty() &&
                              std::find(regimenAt.begin(), regimenAt.end(),
                                        state.regimenStarts.back()) != regimenAt.end();
        return scripted ? antibioticOnWord : std::string{};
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
