#include "model/regimen_trap.hpp"

namespace selva {

bool inRegimenTrap(const Parameters& p) {
    // A single dose has no interval, so its level rises, peaks and falls.
    return p.doseCount > 1 && p.doseIntervalTicks <= p.riseTicks;
}

std::optional<std::string> regimenTrapWarning(const Parameters& p) {
    if (!inRegimenTrap(p)) {
        return std::nullopt;
    }
    return "doseIntervalTicks " + std::to_string(p.doseIntervalTicks) + " is at most riseTicks " +
           std::to_string(p.riseTicks) +
           ": each dose comes before the level has peaked and restarts its rise with a smaller "
           "step, so the level does not fall before the last dose and can stick just below "
           "peakLevel for the rest of the run";
}

}  // namespace selva
