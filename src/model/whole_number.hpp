#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace selva {

// text as a whole number in decimal, all of it: an empty text, a stray character, a sign the
// type cannot hold, or a value beyond its range is none.
template <class Number>
std::optional<Number> parseWholeNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace selva
