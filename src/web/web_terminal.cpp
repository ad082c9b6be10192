#include "web/web_terminal.hpp"

#include "web/browser_input.hpp"
#include "web/page.hpp"

namespace selva {

namespace {

// The PC's SOUND 70, 10: ten ticks of its 18.2 Hz timer.
constexpr double toneHertz = 70;
constexpr double toneSeconds = 10 / 18.2;

std::optional<Event> formsEvent(const BrowserInput& input) {
    if (input.kind == BrowserInput::Kind::mouse) {
        return Event{Event::Kind::mouse, {}, input.mouse};
    }
    // The page scales the forms whole to any room.
    if (input.kind == BrowserInput::Kind::resize) {
        return std::nullopt;
    }
    if (const std::optional<KeyPress> key = formsKey(input.key)) {
        return Event{Event::Kind::key, *key, {}};
    }
    return std::nullopt;
}

// The first input the forms take among those the page holds, without waiting.
std::optional<Event> pendingEvent() {
    while (const std::optional<std::string> line = page::takeInput()) {
        if (const std::optional<BrowserInput> input = parseBrowserInput(*line)) {
            if (const std::optional<Event> event = formsEvent(*input)) {
                return event;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

WebTerminal::WebTerminal() {
    page::describeGlyphs();
}

void WebTerminal::present(const Canvas& screen, std::optional<CursorAt> cursor) {
    page::show(screen, cursor);
}

Event WebTerminal::nextEvent() {
    for (;;) {
        if (const std::optional<Event> event = pendingEvent()) {
            return *event;
        }
        // The last event may have saved a file: the page keeps it before the wait.
        page::filesChanged();
        page::waitForInput(-1);
    }
}

std::optional<Event> WebTerminal::pollEvent(int milliseconds) {
    if (const std::optional<Event> event = pendingEvent()) {
        return event;
    }
    if (milliseconds > 0) {
        page::waitForInput(milliseconds);
    } else {
        page::yield();
    }
    return pendingEvent();
}

void WebTerminal::beep() {
    page::tone(toneHertz, toneSeconds);
}

}  // namespace selva
