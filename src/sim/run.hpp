#pragma once

#include <cstdio>
#include <string>

#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "model/random.hpp"
#include "model/run_state.hpp"
#include "sim/console.hpp"

namespace selva {

// Where the run log goes: output.dat, kept open by the caller; no file means no log.
struct RunLog {
    std::FILE* file = nullptr;
    std::string name;
};

// Everything one run touches, handed down to each step.
struct Run {
    const Parameters& params;
    Colony& colony;
    RunState& state;
    RandomSource& random;
    Console& console;
    RunLog log{};
    Pen pen{};  // the current colour
};

}  // namespace selva
