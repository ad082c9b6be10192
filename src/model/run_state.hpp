#pragma once

#include <cstdint>
#include <vector>

namespace selva {

// The counters of the current run; they keep the end state for the analysis afterwards.
struct RunState {
    std::int32_t tick = 0;
    std::int32_t births = 0;
    std::int32_t alive = 0;
    std::int32_t currentIndex = 0;
    std::int32_t partnerIndex = 0;

    std::int32_t antibioticLevel = 0;  // may pass 32767 by one rise step; never wraps
    std::int32_t riseStep = 0;
    std::int32_t fallStep = 0;
    bool levelFalling = false;
    std::int32_t dosesGiven = 0;
    std::int32_t nextDoseTick = -1;
    bool f1Armed = false;

    std::uint64_t seed = 0;                   // the generator's seed for this run
    std::vector<std::int32_t> regimenStarts;  // the ticks at which F1 started the regimen
};

}  // namespace selva
