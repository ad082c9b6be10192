#pragma once

#include <vector>

#include "sim/run_outcomes.hpp"

namespace selva::testing {

// A thousand runs of a full course: 998 die out, two reach the last tick with 19,800 alive, one
// all resistant and one with none. Rounded to whole percents, 99.8 % extinct would read 100 %; a
// plain t interval of the mean alive reaches below 0, and of the mean resistant share past 0 and 1.
inline std::vector<RunOutcome> nearlyAllExtinct() {
    std::vector<RunOutcome> runs(998, RunOutcome{0, 1500, 400, 0, 300, 100, 6, 0});
    runs.push_back({2, 32000, 30000, 19800, 9000, 1200, 6, 19800});
    runs.push_back({2, 32000, 30000, 19800, 9000, 1200, 6, 0});
    return runs;
}

}  // namespace selva::testing
