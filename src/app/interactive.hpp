#pragma once

#include <string>

#include "sim/run_script.hpp"

namespace selva {

struct InteractiveOptions {
    RunScript script;  // for every run of the session
    std::string params = "param.dat";
};

// The forms on the terminal, from the title form to Exit; returns the exit status.
int runInteractive(const InteractiveOptions& options);

}  // namespace selva
