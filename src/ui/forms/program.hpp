#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "model/random.hpp"
#include "model/run_state.hpp"
#include "store/param_file.hpp"

namespace selva {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What the forms share from start-up to exit: the parameter set, the colony table with the
// seed in entries 1 and seedSlot, the last run's counters, the generator, the field checks'
// flag, and the two files the main window opens once and keeps open.
struct Program {
    Parameters params;
    Colony colony = makeColony();
    RunState state;
    Xoshiro256 random{0};
    std::int16_t fieldError = 0;
    ParameterFile paramFile;
    std::unique_ptr<std::FILE, FileCloser> output;
};

}  // namespace selva
