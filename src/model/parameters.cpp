/*
 * Pads and trims the fixed-width variant names, and fills in the default parameters and seed. The
 * defaults pass their names through makeName, so they are padded like any other.
 */
#include "model/parameters.hpp"

#include <algorithm>

namespace selva {

VariantName makeName(std::string_view text) {
    VariantName name;
    name.fill(' ');
    // Longer text is cut at 20 characters; shorter text keeps the blanks filled in above, so
    // "Snail" is followed by 15.
    std::copy_n(text.begin(), std::min(text.size(), name.size()), name.begin());
    return name;
}

// The result points into name, which must outlive it. Only trailing blanks go; leading and inner
// ones stay.
std::string_view trimmedName(const VariantName& name) {
    std::string_view text(name.data(), name.size());
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Overwrites only the fields named below: outputEnabled and outputIntervalTicks keep what they
// held.
void applyDefaults(Parameters& p, Colony& colony) {
    struct Entry {
        std::int16_t low;
        std::int16_t high;
        std::string_view name;
    };
    constexpr std::array<std::pair<std::int16_t, std::string_view>, 3> motility{
        {{1, "Speedy"}, {4, "Rambler"}, {100, "Snail"}}};
    constexpr std::array<Entry, 3> breeder{
        {{600, 800, "Slow"}, {200, 300, "Normal"}, {60, 100, "Prolific"}}};
    constexpr std::array<Entry, 3> lifespan{
        {{700, 1000, "Longevity"}, {400, 600, "Three score and ten"}, {100, 250, "Quickfader"}}};

    for (std::size_t v = 0; v < 3; ++v) {
        // Motility has no upper bound: its high is left as it is.
        p.motilityPool[v].low = motility[v].first;
        p.motilityPool[v].name = makeName(motility[v].second);
    }
    for (std::size_t v = 0; v < 3; ++v) {
        p.breederPool[v] = {breeder[v].low, breeder[v].high, makeName(breeder[v].name)};
    }
    for (std::size_t v = 0; v < 3; ++v) {
        p.lifespanPool[v] = {lifespan[v].low, lifespan[v].high, makeName(lifespan[v].name)};
    }

    colony[1].position = 1340;
    colony[1].genome = 2220;
    // Copied from entry 1, so that the two seed entries start out equal, as assignParameter keeps
    // them.
    colony[seedSlot].position = colony[1].position;
    colony[seedSlot].genome = colony[1].genome;

    p.peakLevel = 10000;
    p.killLevelNormal = 9000;
    p.killLevelResistant = 20000;
    p.riseTicks = 300;
    p.fallTicks = 500;
    p.doseIntervalTicks = 700;
    p.doseCount = 4;

    p.stage1End = 20;
    p.stage2End = 40;
    p.stage3End = 60;
    p.conjugationTicks = 20;
    p.conjugationOdds = 2;
    p.mutationOdds = 100;

    p.birthsLimit = maxBirths;
}

}  // namespace selva
