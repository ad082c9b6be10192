#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/colony.hpp"
#include "model/parameters.hpp"

namespace selva {

// NAME=VALUE pairs of public parameter names, applied in order: a later one wins.
using Assignments = std::vector<std::pair<std::string, std::string>>;

// Sets each assignment with setParameter (code page 437 for names), then runs the run check
// on the result. The first refusal: setParameter's message, or the check's led by source
// (where the values came from) and the numbers assigned, as in
// "base.dat with stage2End=10: stage2End is 10; it must be above stage1End (20)".
[[nodiscard]] std::optional<std::string> applyAssignments(Parameters& parameters, Colony& colony,
                                                          const Assignments& assignments,
                                                          std::string_view source);

}  // namespace selva
