#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace selva {

struct SweepCommandOptions {
    std::string experiment;
    std::optional<std::string> out;
    unsigned jobs = 0;  // 0: every core
    std::optional<std::string> shard;
    bool resume = false;
    bool replace = false;     // another experiment's files in --out may go
    bool noRunLimit = false;  // a grid may pass the run limit
    bool force = false;       // both, as before the two had flags of their own
    bool quiet = false;
};

// Declares the sweep subcommand on app; its exit status goes to status.
void addSweepCommand(CLI::App& app, int& status);
int runSweepCommand(const SweepCommandOptions& options, std::FILE* err);

}  // namespace selva
