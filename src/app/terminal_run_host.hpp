#pragma once

#include "sim/run_script.hpp"
#include "term/tty.hpp"
#include "ui/forms/run_host.hpp"

namespace selva {

// Runs on the real terminal with the command line's script, whose F1 ticks (when it has any)
// replace a lesson's; each borrows the program's curses session from the forms. Runs with no
// screen go on every core.
class TerminalRunHost final : public RunHost {
  public:
    TerminalRunHost(Tty& tty, RunScript script) : tty_(tty), script_(std::move(script)) {}

    RunScreen openRun(std::span<const std::int32_t> lessonRegimen, int lessonPace) override;
    RunScript script(std::span<const std::int32_t> lessonRegimen) const override;
    void runHeadless(std::size_t count, const HeadlessJob& job,
                     const HeadlessWatch& watch) override;

  private:
    Tty& tty_;
    RunScript script_;
};

}  // namespace selva
