#pragma once

#include "sim/run.hpp"

namespace selva {

// g++ 12 takes the scoped enumerator for a second selva::lastTick, which it never hides.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class RunEnd { esc, birthsLimit, lastTick, extinct };
#pragma GCC diagnostic pop

// "esc", "births-limit", "last-tick" or "extinct": how a run's end is written in its outputs.
const char* runEndName(RunEnd end);

inline constexpr double tickSeconds = 0.2;

// One run from the seed in colony entry 1, until Esc, the births limit or the last tick, or
// at the end of the tick that leaves no bacterium alive when the run stops then.
RunEnd runColony(Run& run);

// Updates entries 1 to births once, in index order; false when a division has brought the
// colony to the births limit, which ends the run at once.
bool updateColony(Run& run);

// The message box at the births limit: "Total births cannot exceed 20,000".
std::string birthsLimitText(int limit);

// "#####": right-aligned in five places, blank-padded.
std::string numberField(int value);

}  // namespace selva
