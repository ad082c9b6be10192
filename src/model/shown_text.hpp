#pragma once

#include <string>
#include <string_view>

namespace selva {

// UTF-8 text as the program shows it in a message or a listing: each control character (C0,
// DEL, and C1 as UTF-8 writes it) as \uXXXX, as TOML writes it, so that a text from a file can
// neither be cut short at a NUL nor send an escape sequence to the terminal.
std::string shownText(std::string_view text);

}  // namespace selva
