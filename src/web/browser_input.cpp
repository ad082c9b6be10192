/*
 * Decodes the lines a web page sends and translates its keys into what the forms or a run
 * understand. parseBrowserInput yields a key, a click or a resize; a key then goes through
 * formsKey or runPress, depending on who is to receive it. Both drop silent keys first and look at
 * modifiers before named keys, so the order of their tests decides what a combination means.
 */
#include "web/browser_input.hpp"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "model/cp437.hpp"

namespace selva {

namespace {

using Code = KeyPress::Code;

constexpr int ctrlBit = 1;
constexpr int altBit = 2;
constexpr int shiftBit = 4;

// Splits at every tab and keeps empty fields, so there is always at least one. The views point
// into the line, which must outlive them.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        out.push_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
        if (tab == std::string_view::npos) {
            return out;
        }
        at = tab + 1;
    }
}

// The whole text must be a number: empty text, "1x", "+1" and values too large for an int are
// refused.
std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The one character the key types; nothing for a named key.
std::optional<char32_t> typed(std::string_view key) {
    const std::optional<cp437::Utf8Character> first = cp437::decodeUtf8(key, 0);
    // A single character uses up the whole name: "a" passes, while "Enter" decodes to an 'E' of
    // length 1 out of 5 and counts as a named key.
    if (!first || first->length != key.size()) {
        return std::nullopt;
    }
    return first->character;
}

std::optional<std::uint8_t> functionNumber(std::string_view key) {
    // A lone "F" is the letter, not a function key. The range check below also turns away "F0" and
    // "F13".
    if (key.size() < 2 || key.front() != 'F') {
        return std::nullopt;
    }
    const std::optional<int> n = number(key.substr(1));
    if (!n || *n < 1 || *n > 12) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*n);
}

// Tab is missing because its code depends on Shift. F4 stands here to open a list, so formsKey
// never reports it as function key 4.
constexpr std::array<std::pair<std::string_view, Code>, 13> namedKeys{{
    {"Enter", Code::enter},
    {"Escape", Code::esc},
    {"Backspace", Code::backspace},
    {"Delete", Code::del},
    {"ArrowLeft", Code::left},
    {"ArrowRight", Code::right},
    {"ArrowUp", Code::up},
    {"ArrowDown", Code::down},
    {"Home", Code::home},
    {"End", Code::end},
    {"PageUp", Code::pageUp},
    {"PageDown", Code::pageDown},
    {"F4", Code::openList},
}};

std::optional<std::uint8_t> upperLetter(char32_t c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<std::uint8_t>(c - 'a' + 'A');
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<std::uint8_t>(c);
    }
    return std::nullopt;
}

// Ctrl with a letter, as raw mode gives it: Ctrl+I, Ctrl+M (and Ctrl+J) and Ctrl+H share their
// codes with Tab, Enter and Backspace.
std::optional<KeyPress> ctrlKey(std::uint8_t letter) {
    switch (letter) {
        case 'I':
            return KeyPress{Code::tab};
        case 'J':
        case 'M':
            return KeyPress{Code::enter};
        case 'H':
            return KeyPress{Code::backspace};
        default:
            return KeyPress{Code::ctrl, letter};
    }
}

std::optional<KeyPress> altKey(const BrowserKey& key, std::optional<char32_t> c) {
    // Tested before the character, since an arrow types none and would otherwise be dropped with
    // the other named keys.
    if (key.key == "ArrowDown") {
        return KeyPress{Code::openList};
    }
    if (!c) {
        return std::nullopt;
    }
    if (const std::optional<std::uint8_t> letter = upperLetter(*c)) {
        return KeyPress{Code::alt, *letter};
    }
    if (*c >= '0' && *c <= '9') {
        return KeyPress{Code::alt, static_cast<std::uint8_t>(*c)};
    }
    return std::nullopt;
}

// Keys that type nothing and that a terminal never passes on.
constexpr std::array<std::string_view, 13> silentKeys{
    "Shift",      "Control", "Alt",          "AltGraph", "Meta",    "CapsLock", "NumLock",
    "ScrollLock", "OS",      "Unidentified", "Dead",     "Process", "Compose"};

bool silent(std::string_view key) {
    for (const std::string_view name : silentKeys) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<BrowserInput> parseBrowserInput(std::string_view line) {
    const std::vector<std::string_view> f = fields(line);
    // The field count must match exactly, so a key containing a tab is refused.
    if (f.size() == 3 && f[0] == "K") {
        const std::optional<int> mods = number(f[1]);
        if (!mods || f[2].empty()) {
            return std::nullopt;
        }
        BrowserInput input;
        // The modifiers are separate bits: 5 means Ctrl and Shift. Bits other than these three are
        // ignored.
        input.key = {std::string(f[2]), (*mods & ctrlBit) != 0, (*mods & altBit) != 0,
                     (*mods & shiftBit) != 0};
        return input;
    }
    if (f.size() == 4 && f[0] == "M") {
        const std::optional<int> row = number(f[1]);
        const std::optional<int> column = number(f[2]);
        const std::optional<int> released = number(f[3]);
        if (!row || !column || !released) {
            return std::nullopt;
        }
        BrowserInput input;
        input.kind = BrowserInput::Kind::mouse;
        input.mouse = {*row, *column, *released != 0};
        return input;
    }
    if (f.size() == 1 && f[0] == "R") {
        BrowserInput input;
        input.kind = BrowserInput::Kind::resize;
        return input;
    }
    return std::nullopt;
}

std::optional<KeyPress> formsKey(const BrowserKey& key) {
    if (silent(key.key)) {
        return std::nullopt;
    }
    const std::optional<char32_t> c = typed(key.key);
    // Alt goes before Ctrl, so Ctrl+Alt+G arrives as Alt+G. Under Alt, only Down, letters and
    // digits get through.
    if (key.alt) {
        return altKey(key, c);
    }
    if (key.ctrl) {
        // Ctrl counts with ASCII letters only, in either case; Ctrl+5 or Ctrl+Enter gives nothing.
        const std::optional<std::uint8_t> letter = c ? upperLetter(*c) : std::nullopt;
        return letter ? ctrlKey(*letter) : std::nullopt;
    }
    if (key.key == "Tab") {
        return KeyPress{key.shift ? Code::backTab : Code::tab};
    }
    // Must come before functionNumber, which would accept F4 as well.
    for (const auto& [name, code] : namedKeys) {
        if (key.key == name) {
            return KeyPress{code};
        }
    }
    if (const std::optional<std::uint8_t> n = functionNumber(key.key)) {
        return KeyPress{Code::function, *n};
    }
    if (!c) {
        return std::nullopt;
    }
    if (const std::optional<std::uint8_t> code = cp437::fromUnicode(*c)) {
        return KeyPress{Code::character, *code};
    }
    // A character outside the code page is still reported, as unmappable, so the forms can tell it
    // from no key at all.
    return KeyPress{Code::unmappable};
}

Press runPress(const BrowserKey& key) {
    if (silent(key.key)) {
        return Press::none;
    }
    const std::optional<char32_t> c = typed(key.key);
    // Comes before the named keys, so Ctrl+Escape is an other press and not an Escape. Shift alone
    // changes nothing here.
    if (key.alt || key.ctrl) {
        return Press::other;
    }
    if (key.key == "Escape") {
        return Press::esc;
    }
    if (key.key == "F1") {
        return Press::f1;
    }
    if (key.key == "Enter") {
        return Press::enter;
    }
    // Named keys not handled above, such as the arrows, still count as a press.
    return c ? pressOfCharacter(*c) : Press::other;
}

}  // namespace selva
