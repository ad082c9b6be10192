#include "model/census.hpp"

namespace selva {

namespace {

void countVariant(std::array<int, 3>& counts, int variant) {
    if (variant >= 1 && variant <= 3) {
        ++counts[static_cast<std::size_t>(variant - 1)];
    }
}

}  // namespace

Census census(const Colony& colony, int births) {
    Census counts;
    for (int i = 1; i <= births; ++i) {
        const Bacterium& b = colony[i];
        if (b.position == naturalDeathPosition) {
            ++counts.naturalDeaths;
        } else if (b.position == lysedPosition) {
            ++counts.antibioticDeaths;
        } else if (b.position > 0) {
            countVariant(counts.lifespan, lifespanVariant(b.genome));
            countVariant(counts.breeder, breederVariant(b.genome));
            countVariant(counts.motility, motilityVariant(b.genome));
            const int resistance = resistanceDigit(b.genome);
            counts.normal += resistance == 0;
            counts.resistant += resistance == 1;
        } else {
            ++counts.conjugating;
        }
    }
    return counts;
}

}  // namespace selva
