#pragma once

#include <filesystem>

namespace selva {

// The page's lesson presets, made in its file system from the sources the page carries (the
// presets index and each NAME.set), as the build makes them for the terminal version: NAME.dat
// is the defaults with NAME.set's assignments, written as Exit writes param.dat. Returns the
// presets directory. FileError or PresetIndexError when the sources are broken.
std::filesystem::path makePagePresets();

}  // namespace selva
