#pragma once

#include "sim/run.hpp"

namespace selva {

// One tick of colony entry currentIndex.
void updateBacterium(Run& run);

// updateBacterium for entries first to last, in index order; false as soon as a division has
// brought births to maxBirths. currentIndex is left at the entry after the last updated.
bool updateBacteria(Run& run, int first, int last);

}  // namespace selva
