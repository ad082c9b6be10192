#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "term/raw_key.hpp"
#include "term/terminal_size.hpp"

namespace selva::fuzz {

// A fuzz input as the reads that curses hands the program. Curses parses the terminal's escape
// and mouse sequences itself, so the decoders only ever see its reads: characters, key codes
// and mouse reports. Every byte is a typed character except these, which start a token:
enum Token : std::uint8_t {
    keyCode = 0xF0,      // 2 bytes: a key code from KEY_MIN to KEY_MIN + 767, beyond KEY_MAX too
    functionKey = 0xF1,  // 1 byte: KEY_F(n), n from 0 to 63
    mouse = 0xF2,        // 3 bytes: row, column, flags (1 pressed, 2 released, 4 with a report,
                         // 8 row and column + 256)
    resize = 0xF3,       // 2 bytes: the terminal's new columns and rows; then KEY_RESIZE
    wide = 0xF4,         // 3 bytes: a character above 0xFF, little-endian, below 0x110000
    named = 0xF5,        // 1 byte: one of the keys the program knows (namedKeys)
    gap = 0xF6,          // no key waiting for one read: the time between two key presses
    trap = 0xF7,         // the run arms or disarms its F1 trap; the forms ignore it
};

// The code this stream gives Alt+Down, as kDN3 is on xterm.
inline constexpr std::uint32_t altDownCode = 0x20D;

// What one step of the stream is.
struct Step {
    enum class Kind : std::uint8_t { key, gap, trap };
    Kind kind = Kind::key;
    RawKey key{};
};

class RawKeyStream {
  public:
    RawKeyStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return at_ >= size_; }
    // The next step; a key at the end of the input is never made up.
    std::optional<Step> next();

    // The terminal's size after the last resize; 80 x 25 at first.
    TerminalSize size() const { return sizeNow_; }

  private:
    std::uint32_t take(int bytes);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    TerminalSize sizeNow_{80, 25};
};

}  // namespace selva::fuzz
