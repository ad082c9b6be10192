#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace selva {

// A key or table header as the file writes it, and its column (from 1, in characters).
struct WrittenKey {
    std::string text;
    std::size_t column;
};

// On one line of a TOML file, the key of the last key-value pair that starts at or before
// column, or with header the table header ("[a]", "[[a]]") that starts the line. Strings are
// skipped as TOML reads them, so an '=' or ',' in a quoted key does not count; nothing when
// the line holds none.
std::optional<WrittenKey> keyOnLine(std::string_view line, std::size_t column, bool header);

}  // namespace selva
