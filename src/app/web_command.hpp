#pragma once

#include <cstdio>
#include <filesystem>

namespace CLI {
class App;
}

namespace selva {

// Declares the web subcommand on app; its exit status goes to status.
void addWebCommand(CLI::App& app, int& status);

// P/share/selvagorium/web/selvagorium.html for the running program P/bin/selvagorium.
std::filesystem::path installedWebPage();

// `selvagorium web [--open]`: prints where the page is and, with open, opens it with xdg-open;
// returns the exit status.
int showWebPage(const std::filesystem::path& page, bool open, std::FILE* out, std::FILE* err);

}  // namespace selva
