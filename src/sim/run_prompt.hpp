#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/run_state.hpp"

namespace selva {

inline constexpr const char* extinctPrompt = "Colony extinct: press Esc for the analysis";

// What the run says in the status line's prompt area at the end of a tick, in place of the
// keys: that the colony is extinct, or when the next scripted F1 will start the regimen while
// none is running; empty when it has nothing to say.
std::string runPrompt(const RunState& state, std::span<const std::int32_t> regimenAt);

}  // namespace selva
