#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace selva {

// A character that acts on the terminal or on the text around it instead of showing: a control
// (C0, DEL, C1), a line or paragraph separator (U+2028, U+2029), or a bidirectional control
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069). Its code point and its length
// in bytes as UTF-8 writes it.
struct HiddenCharacter {
    unsigned code;
    std::size_t length;
};

// The hidden character that starts at text[at], if one does.
std::optional<HiddenCharacter> hiddenCharacterAt(std::string_view text, std::size_t at);

// UTF-8 text as the program shows it in a message or a listing: each hidden character as
// \uXXXX, as TOML writes it, so that a text from a file can neither be cut short at a NUL nor
// send an escape sequence to the terminal, nor break or turn the line it is shown on.
std::string shownText(std::string_view text);

}  // namespace selva
