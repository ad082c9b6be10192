#pragma once

#include <string>

#include "ui/forms/program.hpp"
#include "ui/forms/repeated_runs.hpp"
#include "ui/forms/run_host.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// A run's line in the list: its number, seed, end, tick, alive and resistant.
std::string runLine(const RepeatedRun& run);

// The form `Runs`, modal over the summary: the list of the last repeated runs, any of which
// Replay (or Enter) runs again on the screen, with its seed, as Run Colony does; after its
// analysis the list comes back at the same run. Close or Esc closes it.
FormDefinition runsForm(Program& program, RunHost& host);

}  // namespace selva
