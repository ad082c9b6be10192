#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/assignments.hpp"
#include "model/parameter_names.hpp"

namespace selva {

// Text from the shell is UTF-8; a variant's name is held in code page 437. Converts the
// values of the name parameters in place; the message names a character that has no code.
std::optional<std::string> namesToCodePage437(Assignments& assignments);

// A value as in a TOML file: a number bare, a name (code page 437) as a basic string in UTF-8.
std::string tomlValue(const ParameterName& name, std::string_view value);

}  // namespace selva
