/*
 * Runs a simulation on the curses terminal. Keyboard reads are decoded into presses, with a resize
 * answered on the spot by a redraw, and the canvas goes out in the largest view that fits. Waiting
 * alternates between draining the keys and sleeping in the keyboard's wait. A pending termination
 * signal or an ended terminal closes the queue's input, which is what releases the loops.
 */
#include "term/terminal_console.hpp"

#include <chrono>
#include <cmath>

#include "process/termination.hpp"
#include "term/signals.hpp"

namespace selva {

namespace {

// Most terminals ignore this request for 50 rows of 80 columns; some follow it.
constexpr std::string_view resizeRequest = "\033[8;50;80t";
constexpr double resizeGraceSeconds = 0.3;
constexpr std::string_view runWaits = "The run waits until the window is enlarged.";

// Rounded up, so that 0.4 ms left gives a wait of 1 ms; 0 would let prepareRun() spin until the
// deadline.
int millisecondsUntil(double deadline, double now) {
    return static_cast<int>(std::ceil((deadline - now) * 1000.0));
}

}  // namespace

TerminalConsole::TerminalConsole(Tty& tty, RunScript script)
    : KeyedConsole(std::move(script), realClock()), tty_(tty) {
    tty_.keyboard().setMouse(false);
}

std::optional<Press> TerminalConsole::nextPress() {
    if (termination::pending() != 0) {
        queue().endInput();
    }
    const KeyDecoder::Read read = [this] { return tty_.keyboard().read(); };
    while (const std::optional<Press> press = decoder_.next(read, KeyDecoder::Clock::now())) {
        if (*press == Press::resize) {
            tty_.output().invalidate();
            show();
        } else if (*press != Press::none) {
            return press;
        }
    }
    return std::nullopt;
}

void TerminalConsole::show() {
    CursesOutput& output = tty_.output();
    const TerminalSize have = output.size();
    const bool run = canvas().rows() == runSize.rows;
    // Only a canvas of the run's height can hide the run; one of another height is presented whole
    // whatever the terminal's size.
    pace().hide(run && !fits(have, smallestRun), realClock());
    if (!run || fits(have, runSize)) {
        output.present(canvas());
    } else if (fits(have, compactRun)) {
        output.present(
            compactWorld(world(), canvas(), compactStyleFor(output.utf8(), output.colours())));
    } else if (fits(have, smallestRun)) {
        const bool braille = output.utf8();
        output.present(dotsWorld(world(), canvas(), braille), std::nullopt,
                       braille ? std::optional(dotBlock) : std::nullopt);
    } else {
        output.presentTooSmall(smallestRun, runWaits);
    }
}

Wait TerminalConsole::waitForTerminal(int timeoutMs, const sigset_t* mask) {
    const Wait wait = tty_.keyboard().wait(timeoutMs, mask);
    if (wait == Wait::ended) {
        queue().endInput();
    }
    return wait;
}

bool TerminalConsole::prepareRun() {
    // Only a terminal that cannot show the run at all is asked to grow: one that holds the
    // compact view may be as tall as its screen allows.
    if (!fits(size(), smallestRun)) {
        tty_.session().sendRaw(resizeRequest);
        const double deadline = realClock() + resizeGraceSeconds;
        for (double now = realClock();
             !fits(size(), smallestRun) && !queue().ended() && now < deadline; now = realClock()) {
            waitForTerminal(millisecondsUntil(deadline, now));
            drain();
        }
    }
    return fits(size(), smallestRun);
}

double TerminalConsole::realClock() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TerminalConsole::waitForInput(double deadline) {
    drain();
    while (!queue().ended()) {
        // Zero means the time has come, a negative value that there is no time limit on the wait.
        const int ms = pace().waitMs(deadline, realClock());
        if (ms == 0) {
            return;
        }
        if (ms < 0) {
            // Held from the check in nextPress() to the wait, so a signal between them still
            // wakes it.
            const signals::Hold hold;
            // Looks once more under the hold, as a signal may have come after the last drain and
            // before the hold.
            if (drain() > 0) {
                return;
            }
            // A timed wait goes without the hold: a signal missed there delays the run by no more
            // than that wait.
            waitForTerminal(-1, &hold.waitMask());
        } else if (waitForTerminal(ms) == Wait::timeout) {
            return;
        }
        // A wake that brought no press, such as a mouse report, goes round again with the
        // remaining time worked out afresh.
        if (drain() > 0) {
            return;
        }
    }
}

}  // namespace selva
