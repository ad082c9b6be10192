#pragma once

#include "term/curses_output.hpp"
#include "term/keyboard.hpp"
#include "term/session.hpp"

namespace selva {

// The program's one curses session with its screen and keyboard, made once at start: the forms
// and each run borrow it in turn.
class Tty {
  public:
    Tty() : output_(session_.utf8()) {}

    Session& session() { return session_; }
    CursesOutput& output() { return output_; }
    Keyboard& keyboard() { return keyboard_; }

  private:
    Session session_;
    CursesOutput output_;
    Keyboard keyboard_;
};

}  // namespace selva
