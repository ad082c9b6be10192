#pragma once

#include "term/keyboard.hpp"
#include "term/screen.hpp"
#include "term/session.hpp"

namespace selva {

// The program's one curses session with its screen and keyboard, made once at start: the forms
// and each run borrow it in turn.
class Tty {
  public:
    Tty() : screen_(session_.utf8()) {}

    Session& session() { return session_; }
    Screen& screen() { return screen_; }
    Keyboard& keyboard() { return keyboard_; }

  private:
    Session session_;
    Screen screen_;
    Keyboard keyboard_;
};

}  // namespace selva
