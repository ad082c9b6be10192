#pragma once

#include <CLI/CLI.hpp>
#include <vector>

#include "sim/run_script.hpp"

namespace selva {

// --seed, --until and --regimen-at: the same options, with the same checks, for the batch mode
// and the interactive program. Returns the three options.
std::vector<CLI::Option*> addRunScriptOptions(CLI::App& app, RunScript& script);

}  // namespace selva
