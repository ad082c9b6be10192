/*
 * Feeds a run with the page's input, draws it in the view the page has room for, and gives the
 * browser its turn. Both present and waitForInput record that turn in lastYield_, so that a busy
 * run yields again only after busySeconds.
 */
#include "web/web_console.hpp"

#include "run_keys/compact_views.hpp"
#include "web/browser_input.hpp"
#include "web/page.hpp"

namespace selva {

namespace {

// The longest the page goes without painting or reading input while a run keeps it busy.
constexpr double busySeconds = 1.0 / 60;

}  // namespace

WebConsole::WebConsole(RunScript script, Ended ended)
    : KeyedConsole(std::move(script), page::now()),
      ended_(std::move(ended)),
      lastYield_(page::now()) {}

WebConsole::~WebConsole() {
    // The end is told on destruction, so whatever the callback uses must still be alive then.
    ended_(escTick());
}

std::optional<Press> WebConsole::nextPress() {
    while (const std::optional<std::string> line = page::takeInput()) {
        const std::optional<BrowserInput> input = parseBrowserInput(*line);
        if (input && input->kind == BrowserInput::Kind::resize) {
            show();
        }
        if (!input || input->kind != BrowserInput::Kind::key) {
            continue;
        }
        if (const Press press = runPress(input->key); press != Press::none) {
            return press;
        }
    }
    return std::nullopt;
}

double WebConsole::realNow() {
    return page::now();
}

void WebConsole::show() {
    // Only a canvas of runRows rows asks the page which view fits; another keeps its own row
    // count.
    const int rows = canvas().rows() == Canvas::runRows ? page::runRows() : canvas().rows();
    if (rows == compactRows) {
        page::show(compactWorld(world(), canvas(), CompactStyle::halfBlocks), std::nullopt);
    } else if (rows == dotsRows) {
        // The page's font has no braille.
        page::show(dotsWorld(world(), canvas(), false), std::nullopt);
    } else {
        page::show(canvas(), std::nullopt);
    }
}

void WebConsole::present() {
    KeyedConsole::present();
    if (const double now = page::now(); now - lastYield_ >= busySeconds) {
        page::yield();
        lastYield_ = page::now();
    }
}

void WebConsole::waitForInput(double deadline) {
    drain();
    for (;;) {
        // Worked out anew each round: an input from which drain() gets nothing leads to another
        // wait, for the time still left.
        const int ms = pace().waitMs(deadline, page::now());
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

}  // namespace selva
