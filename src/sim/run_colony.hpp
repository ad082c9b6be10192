#pragma once

#include "sim/run.hpp"

namespace selva {

enum class RunEnd { esc, birthsLimit, lastTick };

inline constexpr double tickSeconds = 0.2;

// One run from the seed in colony entry 1, until Esc, 20000 births or the last tick.
RunEnd runColony(Run& run);

// Updates entries 1 to births once, in index order; false when a division has brought the
// colony to the births limit, which ends the run at once.
bool updateColony(Run& run);

// "#####": right-aligned in five places, blank-padded.
std::string numberField(int value);

}  // namespace selva
