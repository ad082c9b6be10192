#pragma once

#include <cstdio>
#include <filesystem>

namespace CLI {
class App;
}

namespace selva {

// Declares the presets subcommand on app; its exit status goes to status.
void addPresetsCommand(CLI::App& app, int& status);

// `selvagorium presets`: prints each preset's name and description; returns the exit status.
int listPresets(const std::filesystem::path& dir, std::FILE* out, std::FILE* err);

}  // namespace selva
