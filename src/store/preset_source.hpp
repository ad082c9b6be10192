#pragma once

#include <optional>
#include <string>

#include "model/assignments.hpp"

namespace selva {

// A preset's source, NAME.set: one NAME=VALUE a line; an empty line, or one whose first
// character is '#', is none. FileError when it cannot be read, PresetIndexError naming the file
// and line of one that is neither.
Assignments readPresetSource(const std::string& path);

// NAME.dat made from its source: the defaults with the source's assignments, written as Exit
// writes param.dat, from an empty start so that a line removed from the source does not linger.
// The refusal's message when a value is refused; errors as readPresetSource.
[[nodiscard]] std::optional<std::string> makePresetFile(const std::string& source,
                                                        const std::string& dat);

}  // namespace selva
