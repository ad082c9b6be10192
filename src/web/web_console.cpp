#include "web/web_console.hpp"

#include "model/random.hpp"
#include "web/browser_input.hpp"
#include "web/page.hpp"

namespace selva {

namespace {

// The longest the page goes without painting or reading input while a run keeps it busy.
constexpr double busySeconds = 1.0 / 60;

}  // namespace

WebConsole::WebConsole(RunScript script, Ended ended)
    : script_(std::move(script)),
      ended_(std::move(ended)),
      pace_(page::now()),
      lastYield_(page::now()) {}

WebConsole::~WebConsole() {
    ended_(escTick_);
}

int WebConsole::drain() {
    int presses = 0;
    while (const std::optional<std::string> line = page::takeInput()) {
        const std::optional<BrowserInput> input = parseBrowserInput(*line);
        if (!input || input->kind != BrowserInput::Kind::key) {
            continue;
        }
        const Press press = runPress(input->key);
        if (press == Press::none) {
            continue;
        }
        if (pace_.take(press, page::now())) {
            if (prompt_.put(canvas_, pace_)) {
                show();
            }
        } else {
            queue_.push(press);
        }
        ++presses;
    }
    return presses;
}

void WebConsole::show() {
    page::show(canvas_, std::nullopt);
}

void WebConsole::setScreen(int rows) {
    canvas_.resize(rows);
}

void WebConsole::put(int row, int column, std::string_view text, Pen pen) {
    canvas_.put(row, column, text, pen.fg, pen.bg);
}

void WebConsole::present() {
    if (!pace_.normal()) {
        prompt_.put(canvas_, pace_);
    }
    show();
    if (const double now = page::now(); now - lastYield_ >= busySeconds) {
        page::yield();
        lastYield_ = page::now();
    }
}

Key WebConsole::readKey(std::int32_t tick) {
    drain();
    const Key typed = queue_.pop();
    const Key key = scriptedEsc(script_, tick) ? Key::esc : typed;
    if (key == Key::esc) {
        escTick_ = tick;
    }
    return key;
}

bool WebConsole::escNext() {
    drain();
    return queue_.escNext();
}

void WebConsole::setF1Trap(bool armed) {
    queue_.setF1Trap(armed);
}

bool WebConsole::takeF1(std::int32_t tick, Boundary at) {
    drain();
    const bool typed = takesPressedF1(at) && queue_.takeF1();
    return scriptedF1(script_, tick, at) || typed;
}

void WebConsole::setPrompt(std::string_view text) {
    prompt_.setWord(text);
    if (!pace_.normal() && prompt_.put(canvas_, pace_)) {
        show();
    }
}

double WebConsole::clock() {
    return pace_.clock(page::now());
}

void WebConsole::waitForInput(double deadline) {
    drain();
    for (;;) {
        const int ms = pace_.waitMs(deadline, page::now());
        if (ms == 0) {
            return;
        }
        const bool came = page::waitForInput(ms);
        lastYield_ = page::now();
        if (drain() > 0 || !came) {
            return;
        }
    }
}

std::uint64_t WebConsole::runSeed() {
    if (script_.seed) {
        return *script_.seed;
    }
    return clockSeed();
}

}  // namespace selva
