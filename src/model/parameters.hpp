#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/colony.hpp"

namespace selva {

// A variant's name is always held at its full 20 characters (code page 437), blank-padded.
using VariantName = std::array<char, 20>;

VariantName makeName(std::string_view text);
std::string_view trimmedName(const VariantName& name);

struct GeneVariant {
    std::int16_t low = 0;
    std::int16_t high = 0;
    VariantName name{};

    friend bool operator==(const GeneVariant&, const GeneVariant&) = default;
};

// Variants 1 to 3 of one gene.
using GenePool = std::array<GeneVariant, 3>;

inline const GeneVariant& variantOf(const GenePool& pool, int variant) {
    return pool[static_cast<std::size_t>(variant - 1)];
}

struct Parameters {
    GenePool motilityPool{};
    GenePool breederPool{};
    GenePool lifespanPool{};

    std::int16_t peakLevel = 0;
    std::int16_t killLevelNormal = 0;
    std::int16_t killLevelResistant = 0;
    std::int16_t riseTicks = 0;
    std::int16_t fallTicks = 0;
    std::int16_t doseIntervalTicks = 0;
    std::int16_t doseCount = 0;

    std::int16_t stage1End = 0;
    std::int16_t stage2End = 0;
    std::int16_t stage3End = 0;
    std::int16_t conjugationTicks = 0;
    std::int16_t conjugationOdds = 0;
    std::int16_t mutationOdds = 0;

    std::int16_t outputEnabled = 0;
    std::int16_t outputIntervalTicks = 0;

    // A run's own, for research: param.dat does not keep it, so the forms always run to 20000.
    std::int16_t birthsLimit = maxBirths;

    friend bool operator==(const Parameters&, const Parameters&) = default;
};

// The seed definition lives in colony entries 1 and seedSlot, so the defaults touch both.
void applyDefaults(Parameters& parameters, Colony& colony);

}  // namespace selva
