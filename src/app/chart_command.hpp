#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "sim/run_history.hpp"

namespace CLI {
class App;
}

namespace selva {

struct ChartOptions {
    std::string file;
    std::optional<int> run;  // 1-based; the last run of the file without it
};

// Declares the chart subcommand on app: show draws the run that the options name, and its exit
// status goes to status.
void addChartCommand(CLI::App& app, int& status, std::function<int(RunHistory)> show);

// The run the options name, read from its run log; nothing, after a message on err, when the
// file cannot be read, is not a run log, or has no such run or no data for it.
std::optional<RunHistory> readChartRun(const ChartOptions& options, std::FILE* err);

}  // namespace selva
