#pragma once

#include "sim/run.hpp"

namespace selva {

// Arms or disarms F1 for the run and for the console that traps it.
void setF1Trap(Run& run, bool armed);

void startRegimen(Run& run);
void doseStep(Run& run);
void levelStep(Run& run);
bool lysisTest(Run& run, int genome);

}  // namespace selva
