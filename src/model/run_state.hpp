#pragma once

#include <cstdint>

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
};

}  // namespace selva
