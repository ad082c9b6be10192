#pragma once

#include "sim/run.hpp"

namespace selva {

// Arms or disarms F1 for the run and for the console that traps it.
void setF1Trap(Run& run, bool armed);

void startRegimen(Run& run);
void doseStep(Run& run);
void levelStep(Run& run);

// One draw from random (the run's generator, or the same one called directly): lysed when the
// draw falls below the level over the genome's kill level.
template <class Source>
bool lysisTest(const Run& run, Source& random, int genome) {
    const double r = random.random();
    const double killLevel =
        isResistant(genome) ? run.params.killLevelResistant : run.params.killLevelNormal;
    return r < run.state.antibioticLevel / killLevel;
}

}  // namespace selva
