#pragma once

#include "screen/chart_data.hpp"
#include "ui/forms/program.hpp"
#include "ui/forms/repeated_runs.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The number alive and resistant at the end of each repeated run, against the run's number.
Chart spreadChart(const RepeatedRuns& repeated);

// The form `Spread` of the last repeated runs, shown modally from their summary; OK, Enter or
// Esc closes it.
FormDefinition spreadForm(Program& program);

}  // namespace selva
