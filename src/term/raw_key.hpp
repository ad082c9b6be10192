#pragma once

#include <cstdint>
#include <optional>

namespace selva {

// Button 1 of a mouse report, at a 0-based cell of the whole terminal.
struct RawMouse {
    int y = 0;
    int x = 0;
    bool pressed = false;
    bool released = false;
    friend bool operator==(const RawMouse&, const RawMouse&) = default;
};

// One read of curses: a function-key code (KEY_F(1), KEY_RESIZE, KEY_MOUSE, ...) or a character.
// A KEY_MOUSE carries its report when curses had one for button 1.
struct RawKey {
    bool function = false;
    std::uint32_t code = 0;
    std::optional<RawMouse> mouse;
};

}  // namespace selva
