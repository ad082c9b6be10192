/*
 * Reads raw keys one at a time and names what each means to a run, looking one key past an Esc to
 * see whether it stands alone. A key read too early is kept in held_ and goes before fresh input
 * at the next call.
 */
#include "term/key_decoder.hpp"

#include <curses.h>

#include <utility>

namespace selva {

Press classify(RawKey key) {
    if (key.function) {
        switch (key.code) {
            case KEY_F(1):
                return Press::f1;
            case KEY_RESIZE:
                return Press::resize;
            case KEY_MOUSE:
                return Press::none;
            case KEY_ENTER:
                return Press::enter;
            default:
                return Press::other;
        }
    }
    switch (key.code) {
        case 27:
            return Press::esc;
        case '\n':
        case '\r':
            return Press::enter;
        default:
            return pressOfCharacter(static_cast<char32_t>(key.code));
    }
}

std::optional<Press> KeyDecoder::next(const Read& read, Clock::time_point now) {
    const std::optional<RawKey> key = held_ ? std::exchange(held_, std::nullopt) : read();
    if (!key) {
        return std::nullopt;
    }
    if (sequence_.continues(*key, read, now, held_)) {
        return Press::none;
    }
    const Press press = classify(*key);
    if (press != Press::esc) {
        return press;
    }
    const std::optional<RawKey> behind = read();
    if (!behind) {
        return Press::esc;
    }
    if (sequence_.starts(*behind, read, now, held_)) {
        return Press::other;
    }
    const Press next = classify(*behind);
    // These are not half of an Alt+key, so the Esc counts alone and they follow at the next call:
    // Esc then resize gives esc, then resize. Another key is swallowed with its Esc.
    if (next == Press::resize || next == Press::none || next == Press::esc) {
        held_ = behind;
        return Press::esc;
    }
    return Press::other;
}

}  // namespace selva
