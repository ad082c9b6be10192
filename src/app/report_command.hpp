#pragma once

#include <cstdio>
#include <string>

namespace CLI {
class App;
}

namespace selva {

// Declares the report subcommand on app; its exit status goes to status.
void addReportCommand(CLI::App& app, int& status);

// Tallies the sweep in dir, writes its summary.csv and prints the summary table on out.
int runReport(const std::string& dir, std::FILE* out);

}  // namespace selva
