#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "model/run_state.hpp"

namespace selva {

inline constexpr const char* extinctWord = "Extinct";
inline constexpr const char* antibioticOnWord = "Antibiotic on";
// The run's word stands where the keys' prompt names F1, never wider, so that the Esc hint, the
// alive count and the pace keep their places beside it.
inline constexpr std::size_t runWordWidth = 13;  // "<F1> a/biotic"

// What the run says in the status line's prompt area at the end of a tick, in place of the F1
// hint: that the colony is extinct, when the next scripted F1 will start the regimen while none
// is running, or that a regimen the script started is running; empty when it has nothing to say.
std::string runPrompt(const RunState& state, std::span<const std::int32_t> regimenAt);

}  // namespace selva
