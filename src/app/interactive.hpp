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

// The forms on the terminal, from the intro form until Exit, the end of input or a termination
// signal, which is raised again once the terminal is restored. Returns 0, or 1 after a file,
// preset or terminal error, said on standard error.
int runInteractive(const InteractiveOptions& options);

}  // namespace selva
