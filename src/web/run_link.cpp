/*
 * Writes a run as address options, with the option's name before the first regimen start and
 * commas before later ones. Without starts or an Esc tick only "seed=42" is left.
 */
#include "web/run_link.hpp"

namespace selva {

std::string runLink(const RunState& run, std::optional<std::int32_t> escTick) {
    std::string link = "seed=" + std::to_string(run.seed);
    for (std::size_t i = 0; i < run.regimenStarts.size(); ++i) {
        link += (i == 0 ? "&regimen-at=" : ",") + std::to_string(run.regimenStarts[i]);
    }
    if (escTick) {
        link += "&until=" + std::to_string(*escTick);
    }
    return link;
}

}  // namespace selva
