#pragma once

#include <string>
#include <string_view>

#include <toml++/toml.h>

#include "base/error.hpp"

namespace selva {

// A text that is not TOML, or not within the bounds: "PATH:LINE:COLUMN: what".
class TomlError : public Error {
  public:
    using Error::Error;
};

// "LINE:COLUMN", as the messages of every TOML reader give a place.
std::string tomlPlace(const toml::source_position& at);

// The file's bytes, at most tomlSizeLimit of them; FileError when it cannot be read.
std::string readTomlFile(const std::string& path);

// The text as a TOML table, once it is within tomlSizeLimit and tomlDepthLimit; TomlError
// otherwise, naming path, the place and what is wrong.
toml::table parseToml(std::string_view text, const std::string& path);

}  // namespace selva
