#pragma once

#include <cstdint>

namespace selva {

// A key as the forms see it. Typed characters arrive as code page 437 codes.
struct KeyPress {
    enum class Code : std::uint8_t {
        character,   // ch: the code page 437 code typed
        unmappable,  // a typed character with no code page 437 code: refused with the tone
        ctrl,        // ch: the letter 'A' to 'Z' held with Ctrl
        alt,         // ch: the letter 'A' to 'Z' (or digit) held with Alt
        enter,
        esc,
        tab,
        backTab,
        backspace,
        del,
        left,
        right,
        up,
        down,
        home,
        end,
        pageUp,
        pageDown,
        openList,  // Alt+Down, Esc then Down, or F4: opens a drop-down list
        function,  // ch: the number of the F key, 1 to 12
    };
    Code code = Code::character;
    std::uint8_t ch = 0;
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// Button 1 of the mouse, at a cell of the 80 x 25 screen (0-based, as the forms count).
struct MouseClick {
    int row = 0;
    int column = 0;
    bool released = false;  // the toolkit acts on the release
    friend bool operator==(const MouseClick&, const MouseClick&) = default;
};

struct Event {
    enum class Kind : std::uint8_t {
        key,
        mouse,
        resize,  // the terminal has redrawn itself; the toolkit need do nothing
        quit,    // input has ended (a hangup) or a termination signal came: leave every loop
    };
    Kind kind = Kind::key;
    KeyPress key{};
    MouseClick mouse{};
    friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace selva
