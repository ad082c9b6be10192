#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "report/report_chart.hpp"

namespace CLI {
class App;
}

namespace selva {

// How the chart of --chart is shown: on the terminal, or as text; returns the exit status.
using ChartShow = std::function<int(ChartView)>;

// Declares the report subcommand on app; its exit status goes to status.
void addReportCommand(CLI::App& app, int& status, ChartShow show);

// Tallies the sweep in dir, writes its summary.csv and prints the summary table on out; with an
// html path, writes the report page there too.
int runReport(const std::string& dir, std::FILE* out, const std::string& html = {},
              bool ownCourseScales = false);

}  // namespace selva
