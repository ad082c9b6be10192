#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/assignments.hpp"
#include "model/colony.hpp"
#include "model/parameters.hpp"

namespace selva {

// A lesson preset: NAME.dat, a parameter file in the param.dat layout, listed with its
// one-line description in presets.toml, both in the presets directory.
struct Preset {
    std::string name;
    std::string description;
};

// A presets index that cannot be read as one: a broken installation.
class PresetIndexError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// P/share/selvagorium/presets for the running program P/bin/selvagorium.
std::filesystem::path installedPresetDirectory();

// The presets of dir/presets.toml in its order. FileError when it cannot be read,
// PresetIndexError when it is not a list of names and descriptions.
std::vector<Preset> readPresets(const std::filesystem::path& dir);

// The parameter file of the preset called name; for a name not in the index, nothing, and
// message says so and offers the nearest names.
std::optional<std::filesystem::path> findPreset(const std::filesystem::path& dir,
                                                std::string_view name, std::string& message);

// Loads the preset called name from dir into the parameters and colony entries 1 and
// seedSlot, in place of the defaults, then applies the assignments and the run check, as
// loadRunParameters does for a file. The refusal's message when the name is unknown or a
// value refused; FileError and PresetIndexError as readPresets, or when NAME.dat is unreadable.
std::optional<std::string> loadPreset(const std::filesystem::path& dir, std::string_view name,
                                      const Assignments& assignments, Parameters& parameters,
                                      Colony& colony);

// `selvagorium presets`: prints each preset's name and description; returns the exit status.
int listPresets(const std::filesystem::path& dir, std::FILE* out, std::FILE* err);

}  // namespace selva
