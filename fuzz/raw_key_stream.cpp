/*
 * Turns fuzz input into steps, one for each call of next: a key read, a gap or a trap. next takes
 * a lead byte and switches on it, and take collects the operand bytes that token needs; both move
 * the shared position at_ forward. Operands are brought into range by a remainder, so no byte
 * string is refused.
 */
#include "raw_key_stream.hpp"

#include <curses.h>

#include <array>

namespace selva::fuzz {

namespace {

const std::array<std::uint32_t, 16> namedKeys = {
    KEY_DOWN, KEY_UP,    KEY_LEFT, KEY_RIGHT, KEY_HOME,  KEY_END,   KEY_BTAB,   KEY_BACKSPACE,
    KEY_DC,   KEY_ENTER, KEY_F(1), KEY_F(4),  KEY_F(10), KEY_MOUSE, KEY_RESIZE, altDownCode,
};

RawKey function(std::uint32_t code) {
    return {true, code, std::nullopt};
}

}  // namespace

// Little-endian: the bytes 0x34 0x12 give 0x1234. Bytes lacking at the end of the input count as
// zero, so a cut token still decodes.
std::uint32_t RawKeyStream::take(int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes && at_ < size_; ++i) {
        value |= static_cast<std::uint32_t>(data_[at_++]) << (8 * i);
    }
    return value;
}

std::optional<Step> RawKeyStream::next() {
    if (atEnd()) {
        return std::nullopt;
    }
    const std::uint8_t lead = data_[at_++];
    switch (lead) {
        case keyCode:
            return Step{Step::Kind::key, function(KEY_MIN + take(2) % 768)};
        case functionKey:
            return Step{Step::Kind::key, function(KEY_F(take(1) % 64))};
        case mouse: {
            // One statement for each byte fixes their order; as arguments of a single call they
            // could be read in any order.
            const std::uint32_t row = take(1);
            const std::uint32_t column = take(1);
            const std::uint32_t flags = take(1);
            RawKey key = function(KEY_MOUSE);
            if ((flags & 4) != 0) {
                const int high = (flags & 8) != 0 ? 256 : 0;
                key.mouse = RawMouse{static_cast<int>(row) + high, static_cast<int>(column) + high,
                                     (flags & 1) != 0, (flags & 2) != 0};
            }
            return Step{Step::Kind::key, key};
        }
        case resize:
            sizeNow_.columns = static_cast<int>(take(1));
            sizeNow_.rows = static_cast<int>(take(1));
            return Step{Step::Kind::key, function(KEY_RESIZE)};
        case wide:
            return Step{Step::Kind::key, {false, 0x100 + take(3) % (0x110000 - 0x100), {}}};
        case named:
            return Step{Step::Kind::key, function(namedKeys[take(1) % namedKeys.size()])};
        case gap:
            return Step{Step::Kind::gap, {}};
        case trap:
            return Step{Step::Kind::trap, {}};
        default:
            return Step{Step::Kind::key, {false, lead, {}}};
    }
}

}  // namespace selva::fuzz
