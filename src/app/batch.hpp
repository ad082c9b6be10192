#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/assignments.hpp"
#include "sim/run_script.hpp"

namespace CLI {
class App;
}

namespace selva {

struct BatchOptions {
    std::optional<std::string> params;
    std::optional<std::string> preset;      // a preset's name, in place of params
    std::filesystem::path presetDirectory;  // where the presets are found
    Assignments set;                        // names' values in UTF-8, as the shell gives them
    RunScript script;
    std::optional<std::string> log;
    std::optional<std::int32_t> logInterval;
    std::optional<std::string> dump;
    bool stopWhenExtinct = false;
};

// Declares the batch subcommand on app; its exit status goes to status.
void addBatchCommand(CLI::App& app, int& status);

// Runs one colony with no screen and no pacing; returns the exit status.
int runBatch(const BatchOptions& options, std::FILE* out, std::FILE* err);

}  // namespace selva
