#pragma once

#include <optional>
#include <string>

#include "model/colony.hpp"
#include "model/parameters.hpp"

namespace selva {

// What a run needs of its parameters and its seed (colony entry 1), so that a hand-edited
// parameter file can never divide by zero or index outside a gene pool. The message names
// the offending value; nothing when the run may start.
[[nodiscard]] std::optional<std::string> runPreconditionError(const Parameters& parameters,
                                                              const Bacterium& seed);

}  // namespace selva
