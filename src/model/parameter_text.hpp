#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/assignments.hpp"
#include "model/parameter_names.hpp"

namespace selva {

// Text from the shell and from files is UTF-8; a variant's name is held in code page 437.
// Converts a name's value in place; else the reason, as 'the character "€" (U+20AC) has no
// code page 437 code', and the value is left as it was.
std::optional<std::string> nameToCodePage437(std::string& value);

// The same for the values of the name parameters; the message starts with "NAME=VALUE: ".
[[nodiscard]] std::optional<std::string> namesToCodePage437(Assignments& assignments);

// A value as it is typed: a number as it is, a name (code page 437) in UTF-8.
std::string typedValue(const ParameterName& name, std::string_view value);

// A value as in a TOML file: a number bare, a name (code page 437) as a basic string in UTF-8.
std::string tomlValue(const ParameterName& name, std::string_view value);

}  // namespace selva
