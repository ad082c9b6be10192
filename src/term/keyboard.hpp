#pragma once

#include <signal.h>

#include <optional>

#include "term/raw_key.hpp"

struct _win_st;  // NOLINT(bugprone-reserved-identifier): curses' own name for WINDOW

namespace selva {

enum class Wait { input, timeout, interrupted, ended };

// Keys and mouse reports from the terminal, read through a pad that is never drawn on, so that
// reading never refreshes the screen behind the program's back.
class Keyboard {
  public:
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // One read that is already waiting, without blocking.
    std::optional<RawKey> read();
    // Sleeps until input is waiting, timeoutMs has passed (-1: no limit) or a signal has come;
    // with a mask, under that mask (see signals::Hold). Ended: the terminal has hung up or its
    // input is at an end.
    Wait wait(int timeoutMs, const sigset_t* mask = nullptr);

    // Button 1 press and release reports, for the forms; a run has none.
    void setMouse(bool on);

  private:
    std::optional<RawKey> readCurses();

    _win_st* pad_;
    std::optional<RawKey> early_;  // read by wait() to prove that input really came
    int quietWakes_ = 0;
    bool mouse_ = false;
};

}  // namespace selva
