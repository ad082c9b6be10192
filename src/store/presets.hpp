#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.hpp"
#include "model/assignments.hpp"
#include "model/colony.hpp"
#include "model/parameters.hpp"

namespace selva {

// A lesson preset: NAME.dat, a parameter file in the param.dat layout, listed with its
// one-line description in presets.toml, both in the presets directory, the ticks at which
// its runs press F1 by themselves (regimen_at, as --regimen-at; none: the class presses it), and
// the pace its runs on a screen start at (pace, a label of the status line: "20x"; 1 x if none).
struct Preset {
    std::string name;
    std::string description;
    std::vector<std::int32_t> regimenAt;
    int pace = 1;
};

// A presets index that cannot be read as one: a broken installation.
class PresetIndexError : public Error {
  public:
    using Error::Error;
};

// P/share/selvagorium/presets for the running program P/bin/selvagorium.
std::filesystem::path installedPresetDirectory();

// The presets of dir/presets.toml in its order. FileError when it cannot be read,
// PresetIndexError when it is not a list of names and descriptions, a regimen_at is not a list
// of ticks from 0 to 32000, or a pace not one of the paces' labels (naming its line).
std::vector<Preset> readPresets(const std::filesystem::path& dir);

// The regimen_at ticks of the preset called name; none for a name not in the index.
std::vector<std::int32_t> presetRegimen(const std::filesystem::path& dir, std::string_view name);

// Loads the preset called name from dir into the parameters and colony entries 1 and
// seedSlot, in place of the defaults, then applies the assignments and the run check, as
// loadRunParameters does for a file. The refusal's message when the name is unknown (offering
// the nearest names) or a value refused; FileError and PresetIndexError as readPresets, or
// when NAME.dat is unreadable.
[[nodiscard]] std::optional<std::string> loadPreset(const std::filesystem::path& dir,
                                                    std::string_view name,
                                                    const Assignments& assignments,
                                                    Parameters& parameters, Colony& colony);

// As loadPreset for preset, an entry of readPresets(dir), without reading the index again.
[[nodiscard]] std::optional<std::string> loadPresetValues(const std::filesystem::path& dir,
                                                          const Preset& preset,
                                                          const Assignments& assignments,
                                                          Parameters& parameters, Colony& colony);

}  // namespace selva
