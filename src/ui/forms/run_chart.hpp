#pragma once

#include "screen/chart_data.hpp"
#include "sim/run_history.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The number alive and resistant against seconds, on a linear or a log axis, and the antibiotic
// level on its own axis, with the regimen's start at the first sample with a positive level.
Chart runChart(const RunHistory& history, bool logScale);

// The line above the chart: where the run comes from and how it ended.
std::string runSummary(const RunHistory& history);

// The form `Chart` of the last run (or of a run log), shown modally; L, or Space while the
// check box holds the focus (as it does when the chart opens), switches the log axis, and OK,
// Enter or Esc closes it.
FormDefinition chartForm(Program& program);

// Any chart in the same form, with a line of summary above it: the log check box starts as the
// chart's log axis, and the keys are those of the run's chart.
inline constexpr const char* chartViewName = "ChartView";

FormDefinition chartViewForm(ChartView view);

}  // namespace selva
