#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "model/run_state.hpp"

namespace selva {

// "NAME=VALUE" (a name's value in UTF-8) for every parameter that the forms can set whose value
// in used differs from the one in baseline, in the listed order. The seed values are those of
// colony entry seedSlot, which a run leaves as it was.
std::vector<std::string> changedParameters(const Parameters& baseline, const Colony& baselineColony,
                                           const Parameters& used, const Colony& usedColony);

// The page address's options that replay a run that has ended: its seed, the parameters that
// differ from those the page starts with (percent-encoded), the ticks at which F1 started the
// regimen, and the tick whose Esc check ended it, if Esc did:
// "seed=42&set=doseCount%3D8&regimen-at=2000,2600&until=5500".
std::string runLink(const RunState& run, const std::vector<std::string>& changed,
                    std::optional<std::int32_t> escTick);
// The names of those options.
inline constexpr std::array<std::string_view, 4> runLinkOptions{"seed", "set", "regimen-at",
                                                                "until"};

}  // namespace selva
