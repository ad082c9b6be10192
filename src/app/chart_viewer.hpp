#pragma once

#include "sim/run_history.hpp"
#include "ui/forms/run_chart.hpp"

namespace selva {

// Shows the chart form of a run on the terminal until it is closed; returns the exit status.
int showChart(RunHistory history);

// Shows a chart in the same form while standard output is a terminal; else prints it there as
// text, in UTF-8 where the locale's is, or in ASCII, each line drawn with its own mark.
int showChartView(ChartView view);

}  // namespace selva
