#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "model/assignments.hpp"

namespace CLI {
class App;
}

namespace selva {

struct ParamsOptions {
    enum class Action { show, set };
    Action action = Action::show;
    std::optional<std::string> file;  // show: the defaults without one
    Assignments set;                  // names' values in UTF-8, as the shell gives them
};

// Declares the params subcommand, with show and set, on app; their exit status goes to status.
void addParamsCommand(CLI::App& app, int& status);

// Shows or edits a parameter file; returns the exit status.
int runParams(const ParamsOptions& options, std::FILE* out, std::FILE* err);

}  // namespace selva
