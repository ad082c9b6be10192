/*
 * Spells input events out as one line of text each. eventText chooses by the event's kind and
 * hands a key to keyText and a click to clickText, so a key reads the same whichever function is
 * called.
 */
#include "term/event_text.hpp"

#include <array>
#include <string_view>

namespace selva {

namespace {

using Code = KeyPress::Code;

// Indexed by the value of Code, so the names must stay in the enum's order. The assertion below
// compares counts only: two swapped names would pass it.
constexpr std::array<std::string_view, 20> codeNames{
    "character", "unmappable", "ctrl",   "alt",      "enter",    "esc",     "tab",
    "backTab",   "backspace",  "del",    "left",     "right",    "up",      "down",
    "home",      "end",        "pageUp", "pageDown", "openList", "function"};

static_assert(codeNames.size() == static_cast<std::size_t>(Code::function) + 1);

}  // namespace

std::string keyText(const KeyPress& key) {
    std::string text = "key ";
    text += codeNames[static_cast<std::size_t>(key.code)];
    switch (key.code) {
        case Code::character:
        case Code::function:
            // ch is added as a number, so code 130 reads 130 and not as a raw byte.
            text += ' ' + std::to_string(key.ch);
            break;
        case Code::ctrl:
        case Code::alt:
            text += ' ';
            // Here ch is added as a letter: Ctrl+S ends in S, not 83.
            text += static_cast<char>(key.ch);
            break;
        default:
            break;
    }
    return text;
}

std::string clickText(const MouseClick& click) {
    return "mouse " + std::to_string(click.row) + ',' + std::to_string(click.column) +
           (click.released ? " released" : " pressed");
}

std::string eventText(const Event& event) {
    switch (event.kind) {
        case Event::Kind::key:
            return keyText(event.key);
        case Event::Kind::mouse:
            return clickText(event.mouse);
        case Event::Kind::resize:
            return "resize";
        case Event::Kind::quit:
            return "quit";
    }
    return "?";
}

}  // namespace selva
