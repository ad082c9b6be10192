/*
 * Splits a menu caption into shown text, access letter and shortcut, and reduces typed keys to the
 * same upper-case form, so that callers can compare the two directly.
 */
#include "ui/toolkit/menu_text.hpp"

#include "ui/toolkit/names.hpp"

namespace selva {

namespace {

// What an access key can name: a key pressed with Alt, or alone, reaches nothing else.
bool accessible(char c) {
    const char upper = upperCase(c);
    return (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
}

}  // namespace

MenuText parseMenuText(std::string_view caption) {
    MenuText out;
    const std::size_t tab = caption.find('\t');
    const std::string_view label = caption.substr(0, tab);
    // An ampersand is dropped and the character after it kept: "Save &As" gives "Save As" with 'A'
    // at 5, and "A&&B" gives "A&B". A final ampersand stays as text.
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;
            // Only the first usable letter or digit counts; later marks are still removed from the
            // text.
            if (accessible(label[i]) && !out.access) {
                out.access = upperCase(label[i]);
                out.accessAt = static_cast<int>(out.text.size());
            }
        }
        out.text += label[i];
    }
    if (tab != std::string_view::npos) {
        out.shortcutText = caption.substr(tab + 1);
        constexpr std::string_view ctrl = "Ctrl+";
        // Exactly one character may follow the prefix: "Ctrl+F5" is still shown but yields no
        // shortcut.
        if (out.shortcutText.size() == ctrl.size() + 1 && out.shortcutText.starts_with(ctrl)) {
            const char letter = upperCase(out.shortcutText.back());
            if (letter >= 'A' && letter <= 'Z') {
                out.shortcut = KeyPress{KeyPress::Code::ctrl, static_cast<std::uint8_t>(letter)};
            }
        }
    }
    return out;
}

std::optional<char> accessLetter(const KeyPress& key) {
    if (key.code != KeyPress::Code::character && key.code != KeyPress::Code::alt) {
        return std::nullopt;
    }
    const char c = static_cast<char>(key.ch);
    return accessible(c) ? std::optional<char>(upperCase(c)) : std::nullopt;
}

}  // namespace selva
