/*
 * Lists the lesson presets in two columns. The callback passes the installed directory and the
 * standard streams, and listPresets reads the index inside reportFailures, so an Error ends as a
 * message on err and status 1.
 */
#include "app/presets_command.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>

#include "app/command.hpp"
#include "io/file_error.hpp"
#include "model/shown_text.hpp"
#include "store/presets.hpp"

namespace selva {

void addPresetsCommand(CLI::App& app, int& status) {
    CLI::App& presets =
        *app.add_subcommand("presets", "List the lesson presets that --preset NAME starts from");
    runs(presets, status, [] { return listPresets(installedPresetDirectory(), stdout, stderr); });
}

int listPresets(const std::filesystem::path& dir, std::FILE* out, std::FILE* err) {
    return reportFailures(err, [&] {
        const std::vector<Preset> presets = readPresets(dir);
        // A first pass finds the longest name, since the width must be known before the first line
        // is printed.
        std::size_t width = 0;
        for (const Preset& preset : presets) {
            width = std::max(width, preset.name.size());
        }
        for (const Preset& preset : presets) {
            std::fprintf(out, "%-*s  %s\n", static_cast<int>(width), preset.name.c_str(),
                         shownText(preset.description).c_str());
        }
        if (std::fflush(out) != 0) {
            throw FileError("standard output", errno);
        }
        return 0;
    });
}

}  // namespace selva
