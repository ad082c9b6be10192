#pragma once

#include <optional>
#include <string>

#include "sim/run_script.hpp"

namespace selva {

struct InteractiveOptions {
    RunScript script;  // for every run of the session
    std::string params = "param.dat";
    std::optional<std::string> preset;  // the forms start with its values
};

// The forms on the terminal, from the title form to Exit; returns the exit status.
int runInteractive(const InteractiveOptions& options);

}  // namespace selva
