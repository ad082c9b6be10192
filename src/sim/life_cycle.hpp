#pragma once

#include "sim/run.hpp"

namespace selva {

// Each acts on colony entry currentIndex (and partnerIndex for conjugate).
void updateBacterium(Run& run);
void moveBacterium(Run& run);
void divideBacterium(Run& run);
void conjugate(Run& run);

}  // namespace selva
