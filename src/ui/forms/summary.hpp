#pragma once

#include <string>

#include "ui/forms/program.hpp"
#include "ui/forms/repeated_runs.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// What the summary says of the repeated runs: a line on how many there are and, beneath, their
// figures as `selvagorium report` takes them, a line each.
std::string summaryHeadline(const RepeatedRuns& repeated);
std::string summaryFigures(const RepeatedRuns& repeated);
// The form `Summary` of the last repeated runs, modal: their figures; Runs... opens the list of
// the runs, Spread chart the chart of their spread; OK, Enter or Esc closes it.
FormDefinition summaryForm(Program& program);

}  // namespace selva
