#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/toolkit/event.hpp"

namespace selva {

// A menu caption "&Genes\tCtrl+G" taken apart: "Genes", access letter 'G' at 0, "Ctrl+G".
struct MenuText {
    std::string text;
    std::optional<char> access;  // upper case
    int accessAt = -1;           // its position in text
    std::string shortcutText;
    std::optional<KeyPress> shortcut;  // only Ctrl+letter shortcuts are understood
};

MenuText parseMenuText(std::string_view caption);

// The letter an Alt or access key names, upper case; nothing for other keys.
std::optional<char> accessLetter(const KeyPress& key);

}  // namespace selva
