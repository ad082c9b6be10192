#pragma once

#include "screen/canvas.hpp"
#include "sim/console.hpp"
#include "sim/run_script.hpp"
#include "term/compact_world.hpp"
#include "term/key_decoder.hpp"
#include "term/key_queue.hpp"
#include "term/keyboard.hpp"
#include "term/pace_prompt.hpp"
#include "term/run_pace.hpp"
#include "term/terminal_size.hpp"
#include "term/tty.hpp"

namespace selva {

// A run on the real terminal, borrowing the program's curses session for as long as it lives;
// no mouse meanwhile. The run draws into a canvas; present() shows what changed. The script's
// seed replaces the clock's, and its keys come on top of what is typed. P or Space pauses and
// + and - change the pace: they act at once, and the run never sees them. A terminal of fewer
// than 50 rows shows the bug-world compactly, two rows in one, and one of fewer than 26 in dots,
// 2 x 4 cells in one; the run waits while the terminal is too small even for that.
class TerminalConsole final : public Console {
  public:
    static constexpr TerminalSize runSize{Canvas::columns, Canvas::runRows};
    // The smallest view's size.
    static constexpr TerminalSize smallestRun = dotsRunSize;

    explicit TerminalConsole(Tty& tty, RunScript script = {});

    // Asks a terminal too small for the compact view for 80 x 50 and gives it a moment to
    // follow; whether the run fits now.
    bool prepareRun();
    TerminalSize size() const { return tty_.screen().size(); }

    void setScreen(int rows) override;
    void put(int row, int column, std::string_view text, Pen pen) override;
    void present() override;

    Key readKey(std::int32_t tick) override;
    bool escNext() override;
    void setF1Trap(bool armed) override;
    bool takeF1(std::int32_t tick, Boundary at) override;
    void setPrompt(std::string_view text) override;

    double clock() override;
    void waitForInput(double deadline) override;

    std::uint64_t runSeed() override;

  private:
    // The next press already waiting; resizes are dealt with and stray mouse reports dropped on
    // the way.
    std::optional<Press> nextPress();
    // Moves every waiting press into the queue; how many came.
    int drain();
    // A hangup or the end of the input ends the run's input: from then on it reads Esc. With a
    // mask, the wait is under it (see signals::Hold).
    Wait waitForTerminal(int timeoutMs, const sigset_t* mask = nullptr);
    // The canvas on the terminal: whole, compact on fewer than 50 rows, in dots on fewer than 26,
    // or the message that the run waits for a larger window, which holds the run's clock.
    void show();

    static double realClock();

    Tty& tty_;
    RunScript script_;
    KeyDecoder decoder_;
    Canvas canvas_;
    KeyQueue queue_;
    RunPace pace_;
    PacePrompt prompt_;
};

}  // namespace selva
