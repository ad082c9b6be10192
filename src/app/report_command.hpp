#pragma once

#include <cstdio>
#include <string>

namespace CLI {
class App;
}

namespace selva {

// Declares the report subcommand on app; its exit status goes to status.
void addReportCommand(CLI::App& app, int& status);

// Tallies the sweep in dir, writes its summary.csv and prints the summary table on out; with an
// html path, writes the report page there too.
int runReport(const std::string& dir, std::FILE* out, const std::string& html = {});

}  // namespace selva
