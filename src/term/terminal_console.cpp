#include "term/terminal_console.hpp"

#include <chrono>
#include <cmath>

#include "model/random.hpp"
#include "process/termination.hpp"
#include "term/compact_world.hpp"
#include "term/signals.hpp"

namespace selva {

namespace {

// Most terminals ignore this request for 50 rows of 80 columns; some follow it.
constexpr std::string_view resizeRequest = "\033[8;50;80t";
constexpr double resizeGraceSeconds = 0.3;
constexpr std::string_view runWaits = "The run waits until the window is enlarged.";
static_assert(Console::formsRows == Canvas::formsRows && Console::runRows == Canvas::runRows);

int millisecondsUntil(double deadline, double now) {
    return static_cast<int>(std::ceil((deadline - now) * 1000.0));
}

}  // namespace

TerminalConsole::TerminalConsole(Tty& tty, RunScript script)
    : tty_(tty), script_(std::move(script)), pace_(realClock()) {
    tty_.keyboard().setMouse(false);
}

std::optional<Press> TerminalConsole::nextPress() {
    if (termination::pending() != 0) {
        queue_.endInput();
    }
    const KeyDecoder::Read read = [this] { return tty_.keyboard().read(); };
    while (const std::optional<Press> press = decoder_.next(read, KeyDecoder::Clock::now())) {
        if (*press == Press::resize) {
            tty_.screen().invalidate();
            show();
        } else if (*press != Press::none) {
            return press;
        }
    }
    return std::nullopt;
}

int TerminalConsole::drain() {
    int presses = 0;
    while (const std::optional<Press> press = nextPress()) {
        if (pace_.take(*press, realClock())) {
            if (prompt_.put(canvas_, pace_)) {
                show();
            }
        } else {
            queue_.push(*press);
        }
        ++presses;
    }
    return presses;
}

void TerminalConsole::show() {
    Screen& screen = tty_.screen();
    const TerminalSize have = screen.size();
    const bool run = canvas_.rows() == runSize.rows;
    pace_.hide(run && !fits(have, smallestRun), realClock());
    if (!run || fits(have, runSize)) {
        screen.present(canvas_);
    } else if (fits(have, compactRunSize)) {
        screen.present(compactWorld(canvas_, compactStyleFor(screen.utf8(), screen.colours())));
    } else if (fits(have, dotsRunSize)) {
        const bool braille = screen.utf8();
        screen.present(dotsWorld(canvas_, braille), std::nullopt,
                       braille ? std::optional(dotBlock) : std::nullopt);
    } else {
        screen.presentTooSmall(smallestRun, runWaits);
    }
}

Wait TerminalConsole::waitForTerminal(int timeoutMs, const sigset_t* mask) {
    const Wait wait = tty_.keyboard().wait(timeoutMs, mask);
    if (wait == Wait::ended) {
        queue_.endInput();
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
             !fits(size(), smallestRun) && !queue_.ended() && now < deadline; now = realClock()) {
            waitForTerminal(millisecondsUntil(deadline, now));
            drain();
        }
    }
    return fits(size(), smallestRun);
}

void TerminalConsole::setScreen(int rows) {
    canvas_.resize(rows);
}

void TerminalConsole::put(int row, int column, std::string_view text, Pen pen) {
    canvas_.put(row, column, text, pen.fg, pen.bg);
}

void TerminalConsole::present() {
    if (!pace_.normal()) {
        prompt_.put(canvas_, pace_);
    }
    show();
}

Key TerminalConsole::readKey(std::int32_t tick) {
    drain();
    const Key typed = queue_.pop();
    return scriptedEsc(script_, tick) ? Key::esc : typed;
}

bool TerminalConsole::escNext() {
    drain();
    return queue_.escNext();
}

void TerminalConsole::setF1Trap(bool armed) {
    queue_.setF1Trap(armed);
}

bool TerminalConsole::takeF1(std::int32_t tick, Boundary at) {
    drain();
    const bool typed = takesPressedF1(at) && queue_.takeF1();
    return scriptedF1(script_, tick, at) || typed;
}

void TerminalConsole::setPrompt(std::string_view text) {
    prompt_.setWord(text);
    if (!pace_.normal() && prompt_.put(canvas_, pace_)) {
        show();
    }
}

double TerminalConsole::realClock() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double TerminalConsole::clock() {
    return pace_.clock(realClock());
}

void TerminalConsole::waitForInput(double deadline) {
    drain();
    while (!queue_.ended()) {
        const int ms = pace_.waitMs(deadline, realClock());
        if (ms == 0) {
            return;
        }
        if (ms < 0) {
            // Held from the check in nextPress() to the wait, so a signal between them still
            // wakes it.
            const signals::Hold hold;
            if (drain() > 0) {
                return;
            }
            waitForTerminal(-1, &hold.waitMask());
        } else if (waitForTerminal(ms) == Wait::timeout) {
            return;
        }
        if (drain() > 0) {
            return;
        }
    }
}

std::uint64_t TerminalConsole::runSeed() {
    if (script_.seed) {
        return *script_.seed;
    }
    return clockSeed();
}

}  // namespace selva
