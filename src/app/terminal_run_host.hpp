#pragma once

#include "term/tty.hpp"
#include "ui/forms/run_host.hpp"

namespace selva {

// Runs on the real terminal: each borrows the program's curses session from the forms.
class TerminalRunHost final : public RunHost {
  public:
    explicit TerminalRunHost(Tty& tty) : tty_(tty) {}

    RunScreen openRun() override;

  private:
    Tty& tty_;
};

}  // namespace selva
