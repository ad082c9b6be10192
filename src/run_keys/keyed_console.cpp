/*
 * Joins a front end's presses and a run script behind the console that a run sees. Reading a key,
 * Esc or F1 first drains the waiting presses: pace_ takes its own keys and the prompt changes at
 * once, while the rest wait in queue_. Drawing goes to canvas_, and bug-world cells also to
 * world_.
 */
#include "run_keys/keyed_console.hpp"

#include "model/random.hpp"

namespace selva {

static_assert(Console::formsRows == Canvas::formsRows && Console::runRows == Canvas::runRows);

KeyedConsole::KeyedConsole(RunScript script, double realNow)
    : script_(std::move(script)), pace_(realNow) {}

void KeyedConsole::startAtPace(int pace) {
    pace_ = RunPace(realNow(), pace);
}

int KeyedConsole::drain() {
    int presses = 0;
    while (const std::optional<Press> press = nextPress()) {
        if (pace_.take(*press, realNow())) {
            // False while no run's screen is up: the pace has still changed, but there is nothing
            // to show.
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

void KeyedConsole::setScreen(int rows) {
    canvas_.resize(rows);
    world_.clear();
}

void KeyedConsole::put(int row, int column, std::string_view text, Pen pen) {
    canvas_.put(row, column, text, pen.fg, pen.bg);
}

void KeyedConsole::putCell(int row, int column, std::string_view glyph, Pen pen, Occupant what) {
    canvas_.put(row, column, glyph, pen.fg, pen.bg);
    world_.set(row, column, {what, pen.fg});
}

void KeyedConsole::present() {
    if (!pace_.normal()) {
        prompt_.put(canvas_, pace_);
    }
    show();
}

Key KeyedConsole::readKey(std::int32_t tick) {
    drain();
    // Popped even when the script gives Esc on this tick, so the typed key is used up.
    const Key typed = queue_.pop();
    const Key key = scriptedEsc(script_, tick) ? Key::esc : typed;
    if (key == Key::esc) {
        escTick_ = tick;
    }
    return key;
}

bool KeyedConsole::escNext() {
    drain();
    return queue_.escNext();
}

void KeyedConsole::setF1Trap(bool armed) {
    queue_.setF1Trap(armed);
}

bool KeyedConsole::takeF1(std::int32_t tick, Boundary at) {
    drain();
    // Where a pressed F1 is not taken, it stays queued. The queue is asked before the script, so a
    // typed and a scripted F1 together make one.
    const bool typed = takesPressedF1(at) && queue_.takeF1();
    return scriptedF1(script_, tick, at) || typed;
}

void KeyedConsole::setPrompt(std::string_view text) {
    prompt_.setWord(text);
    if (!pace_.normal() && prompt_.put(canvas_, pace_)) {
        show();
    }
}

double KeyedConsole::clock() {
    return pace_.clock(realNow());
}

std::uint64_t KeyedConsole::runSeed() {
    if (script_.seed) {
        return *script_.seed;
    }
    return clockSeed();
}

}  // namespace selva
