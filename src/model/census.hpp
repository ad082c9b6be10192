#pragma once

#include <array>

#include "model/colony.hpp"

namespace selva {

// Deaths by cause, and the genes of the living that are not conjugating (indices are variant - 1).
struct Census {
    int naturalDeaths = 0;
    int antibioticDeaths = 0;
    std::array<int, 3> lifespan{};
    std::array<int, 3> breeder{};
    std::array<int, 3> motility{};
    int normal = 0;
    int resistant = 0;
    int conjugating = 0;  // alive, but counted in no gene above
};

Census census(const Colony& colony, int births);

// Whether resistant bacteria are more than half of the alive living (those conjugating count
// among the living but in no gene), as census would count them, without a whole census.
bool resistantMajority(const Colony& colony, int births, int alive);

}  // namespace selva
