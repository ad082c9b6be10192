/*
 * Steers the antibiotic level through a regimen of doses. startRegimen gives the first dose, and
 * then in each tick doseStep must run before levelStep, so that a dose due now sets the slope
 * before the level moves.
 */
#include "sim/regimen.hpp"

namespace selva {

void setF1Trap(Run& run, bool armed) {
    run.state.f1Armed = armed;
    run.console.setF1Trap(armed);
}

void startRegimen(Run& run) {
    RunState& s = run.state;
    const Parameters& p = run.params;
    // Not 0, because levelStep leaves a level of 0 alone.
    s.antibioticLevel = 1;
    s.riseStep = (p.peakLevel - 1) / p.riseTicks;
    s.fallStep = p.peakLevel / p.fallTicks;
    s.nextDoseTick = s.tick + p.doseIntervalTicks;
    s.dosesGiven = 1;
    s.levelFalling = false;
    s.regimenStarts.push_back(s.tick);
    // A single-dose regimen leaves F1 armed; a longer one disarms it until doseStep gives the last
    // dose. The -1 matches no tick, as ticks count from 0.
    if (s.dosesGiven == p.doseCount) {
        s.nextDoseTick = -1;
    } else {
        setF1Trap(run, false);
    }
}

void doseStep(Run& run) {
    RunState& s = run.state;
    const Parameters& p = run.params;
    if (s.nextDoseTick != s.tick) {
        return;
    }
    if (s.antibioticLevel == 0) {
        s.antibioticLevel = 1;
    }
    // Climbs from what is left of the earlier dose: from 21 to a peak of 101 in 10 ticks is 8 a
    // tick.
    s.riseStep = (p.peakLevel - s.antibioticLevel) / p.riseTicks;
    s.fallStep = p.peakLevel / p.fallTicks;
    s.levelFalling = false;
    ++s.dosesGiven;
    if (s.dosesGiven == p.doseCount) {
        s.nextDoseTick = -1;
        setF1Trap(run, true);
    } else {
        s.nextDoseTick = s.tick + p.doseIntervalTicks;
    }
}

void levelStep(Run& run) {
    RunState& s = run.state;
    if (s.antibioticLevel <= 0) {
        return;
    }
    // A level equal to the peak still rises once more; the fall starts on the step after the level
    // has passed it.
    if (s.antibioticLevel > run.params.peakLevel) {
        s.levelFalling = true;
    }
    s.antibioticLevel += s.levelFalling ? -s.fallStep : s.riseStep;
    if (s.antibioticLevel < 1) {
        s.antibioticLevel = 0;
        s.levelFalling = false;
    }
}

}  // namespace selva
