#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/run_state.hpp"

namespace selva {

// The page address's options that replay a run that has ended: its seed, the ticks at which F1
// started the regimen, and the tick whose Esc check ended it, if Esc did:
// "seed=42&regimen-at=2000,2600&until=5500".
std::string runLink(const RunState& run, std::optional<std::int32_t> escTick);
// The names of those options.
inline constexpr std::array<std::string_view, 3> runLinkOptions{"seed", "regimen-at", "until"};

}  // namespace selva
