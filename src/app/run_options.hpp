#pragma once

#include <CLI/CLI.hpp>
#include <vector>

#include "model/parameter_names.hpp"
#include "sim/run_script.hpp"

namespace selva {

// --seed, --until and --regimen-at: the same options, with the same checks, for the batch mode
// and the interactive program. Returns the three options.
std::vector<CLI::Option*> addRunScriptOptions(CLI::App& app, RunScript& script);

// --set NAME=VALUE (repeatable) for the forms, which set the values after the start's: each
// checked as batch --set checks it, and the births limit refused, since the forms keep theirs.
CLI::Option* addFormsSetOption(CLI::App& app, std::vector<ParameterValue>& set);

}  // namespace selva
