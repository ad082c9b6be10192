#pragma once

#include <CLI/CLI.hpp>

#include "sim/run_script.hpp"

namespace selva {

// --seed, --until and --regimen-at: the same options, with the same checks, for the batch mode
// and the interactive program.
void addRunScriptOptions(CLI::App& app, RunScript& script);

}  // namespace selva
