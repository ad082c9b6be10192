#pragma once

#include "sim/run_script.hpp"
#include "term/tty.hpp"
#include "ui/forms/run_host.hpp"

namespace selva {

// Runs on the real terminal with the command line's script; each borrows the program's curses
// session from the forms.
class TerminalRunHost final : public RunHost {
  public:
    TerminalRunHost(Tty& tty, RunScript script) : tty_(tty), script_(std::move(script)) {}

    RunScreen openRun() override;

  private:
    Tty& tty_;
    RunScript script_;
};

}  // namespace selva
