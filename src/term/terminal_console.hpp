#pragma once

#include "run_keys/compact_views.hpp"
#include "run_keys/keyed_console.hpp"
#include "term/key_decoder.hpp"
#include "term/keyboard.hpp"
#include "term/terminal_size.hpp"
#include "term/tty.hpp"

namespace selva {

// A run on the real terminal, borrowing the program's curses session for as long as it lives;
// no mouse meanwhile. present() shows what changed. A terminal of fewer than 50 rows shows the
// bug-world compactly, two rows in one, and one of fewer than 26 in dots, 2 x 4 cells in one;
// the run waits while the terminal is too small even for that.
class TerminalConsole final : public KeyedConsole {
  public:
    static constexpr TerminalSize runSize{Canvas::columns, Canvas::runRows};
    static constexpr TerminalSize compactRun{Canvas::columns, compactRows};
    // The smallest view's size.
    static constexpr TerminalSize smallestRun{Canvas::columns, dotsRows};

    explicit TerminalConsole(Tty& tty, RunScript script = {});

    // Asks a terminal too small for the compact view for 80 x 50 and gives it a moment to
    // follow; whether the run fits now.
    bool prepareRun();
    TerminalSize size() const { return tty_.output().size(); }

    void waitForInput(double deadline) override;

  private:
    // Resizes are dealt with and stray mouse reports dropped on the way.
    std::optional<Press> nextPress() override;
    double realNow() override { return realClock(); }
    // A hangup or the end of the input ends the run's input: from then on it reads Esc. With a
    // mask, the wait is under it (see signals::Hold).
    Wait waitForTerminal(int timeoutMs, const sigset_t* mask = nullptr);
    // The canvas on the terminal: whole, compact on fewer than 50 rows, in dots on fewer than 26,
    // or the message that the run waits for a larger window, which holds the run's clock.
    void show() override;

    static double realClock();

    Tty& tty_;
    KeyDecoder decoder_;
};

}  // namespace selva
