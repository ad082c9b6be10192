#pragma once

#include <cstdio>
#include <string_view>

#include "base/error.hpp"

struct screen;

namespace selva {

// The terminal cannot be driven at all (no terminal, or an unknown TERM).
class TerminalError : public Error {
  public:
    using Error::Error;
};

// A string capability of the terminal's terminfo entry; nullptr when it has none.
const char* terminfoString(const char* name);

// Curses in raw mode for as long as this lives: every way out, an exception too, restores the
// terminal. Output goes to the terminal even when stdout is redirected.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool utf8() const { return utf8_; }
    // Bytes for the terminal itself, beside curses' picture of the screen.
    void sendRaw(std::string_view bytes);

  private:
    // A terminfo string, with its padding, to the terminal.
    void sendCapability(const char* name);

    std::FILE* tty_ = nullptr;
    std::FILE* out_ = nullptr;
    screen* screen_ = nullptr;
    bool utf8_ = false;
};

}  // namespace selva
