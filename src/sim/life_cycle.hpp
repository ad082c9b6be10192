#pragma once

#include "sim/run.hpp"

namespace selva {

// One tick of colony entry currentIndex.
void updateBacterium(Run& run);

// updateBacterium for entries first to last, in index order; false as soon as births have
// reached the run's births limit. currentIndex is left after the last entry, or at the entry
// whose update reached the limit.
bool updateBacteria(Run& run, int first, int last);

}  // namespace selva
