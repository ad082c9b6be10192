#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace selva {

// The most a TOML file of this program may hold. The parser goes one level deeper on its
// stack for each part of a dotted key or table header, so a deep enough one overflows the
// stack before the parser could refuse it; lists and inline tables count the same.
inline constexpr std::size_t tomlSizeLimit = 1 << 20;  // bytes
inline constexpr std::size_t tomlDepthLimit = 64;      // parts and levels

// "PATH:LINE:COLUMN: what" for a text larger than tomlSizeLimit, or with a table header of
// more parts, or a key or value nested deeper, than tomlDepthLimit; nothing when it is within
// them. A key's depth is its parts plus the lists and inline tables around it. Strings and
// comments are skipped as TOML reads them, so a dot or bracket in them does not count. Call it
// before the parser sees the text.
std::optional<std::string> tomlBoundsError(std::string_view text, const std::string& path);

}  // namespace selva
