#pragma once

#include <optional>

#include "term/key_decoder.hpp"

struct _win_st;

namespace selva {

enum class Wait { input, timeout, interrupted, ended };

// Keys from the terminal, read through a pad that is never drawn on, so that reading never
// refreshes the screen behind the program's back.
class Keyboard {
  public:
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // One press that is already waiting, without blocking.
    std::optional<Press> read();
    // Sleeps until input is waiting, timeoutMs has passed (-1: no limit) or a signal has come.
    // Ended: the terminal has hung up or its input is at an end.
    Wait wait(int timeoutMs);

  private:
    std::optional<RawKey> readRaw();

    _win_st* pad_;
    KeyDecoder decoder_;
    std::optional<Press> early_;  // read by wait() to prove that input really came
    int quietWakes_ = 0;
};

}  // namespace selva
