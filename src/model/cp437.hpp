#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace selva::cp437 {

// The glyph a PC screen shows for a code; code 0 shows as a blank.
char32_t toUnicode(std::uint8_t code);

// The code that shows a character, for typed text; nothing when code page 437 has none.
std::optional<std::uint8_t> fromUnicode(char32_t character);

void appendUtf8(std::string& out, char32_t character);

// Code page 437 text as UTF-8.
std::string toUtf8(std::string_view text);

struct Utf8Character {
    char32_t character;
    std::size_t length;  // in bytes
};

// The character that starts at text[at]; nothing when the bytes there are not UTF-8: a stray
// or missing continuation byte, an overlong form, a surrogate, or a code beyond U+10FFFF.
std::optional<Utf8Character> decodeUtf8(std::string_view text, std::size_t at);

}  // namespace selva::cp437
