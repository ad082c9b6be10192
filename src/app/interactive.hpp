#pragma once

#include <optional>
#include <string>

#include "model/parameter_names.hpp"
#include "sim/run_script.hpp"

namespace selva {

struct InteractiveOptions {
    RunScript script;  // for every run of the session
    std::string params = "param.dat";
    std::optional<std::string> preset;  // the forms start with its values
    std::vector<ParameterValue> set;    // then with these
};

// The forms on the terminal, from the intro form until Exit, the end of input or a termination
// signal. Returns 0, or 1 after an unknown or refused preset, said on standard error; a file or
// terminal error escapes once the terminal is restored.
int runInteractive(const InteractiveOptions& options);

}  // namespace selva
