#pragma once

namespace CLI {
class App;
}

namespace selva {

// Declares the merge subcommand on app; its exit status goes to status.
void addMergeCommand(CLI::App& app, int& status);

}  // namespace selva
