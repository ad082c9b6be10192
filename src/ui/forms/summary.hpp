#pragma once

#include <string>

#include "ui/forms/program.hpp"
#include "ui/forms/repeated_runs.hpp"
#include "ui/forms/run_host.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// What the summary says of the repeated runs: a line on how many there are and, beneath, their
// figures as `selvagorium report` takes them, a line each.
std::string summaryHeadline(const RepeatedRuns& repeated);
std::string summaryFigures(const RepeatedRuns& repeated);
// A run's line in the list: its number, seed, end, tick, alive and resistant.
std::string runLine(const RepeatedRun& run);

// The form `Summary` of the last repeated runs, modal: their figures and the list of the runs,
// any of which Replay runs again on the screen, with its seed, as Run Colony does; the chart of
// their spread; OK, Enter or Esc closes it.
FormDefinition summaryForm(Program& program, RunHost& host);

}  // namespace selva
