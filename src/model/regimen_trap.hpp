#pragma once

#include <optional>
#include <string>

#include "model/parameters.hpp"

namespace selva {

// A regimen whose next dose always comes before the level has peaked: each dose restarts the
// rise with a smaller step, so the level does not fall before the last dose and can stick
// just below peakLevel for the rest of the run. A run may still do it: this is a warning,
// whose message says why the level reads as it does; nothing for any other regimen.
bool inRegimenTrap(const Parameters& parameters);
std::optional<std::string> regimenTrapWarning(const Parameters& parameters);

}  // namespace selva
