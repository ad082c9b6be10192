// A test-only program on the forms terminal: a box that names each event it receives, so that
// end-to-end scripts can see keys, clicks and resizes arrive. Ctrl+R hands the session to a
// stand-in run and back; Ctrl+Q ends it.
#include <cstdio>
#include <string>

#include "process/termination.hpp"
#include "screen/canvas.hpp"
#include "sim/console.hpp"
#include "term/event_text.hpp"
#include "term/forms_terminal.hpp"
#include "term/session.hpp"
#include "term/terminal_console.hpp"
#include "term/tty.hpp"

namespace {

using selva::Canvas;

constexpr std::uint8_t blue = 1;
constexpr std::uint8_t white = 7;
constexpr std::uint8_t yellow = 14;
constexpr std::uint8_t brightWhite = 15;

constexpr int top = 3;
constexpr int bottom = 21;
constexpr int left = 11;
constexpr int right = 70;
constexpr int eventRow = 10;
constexpr int eventColumn = 15;
constexpr std::string_view eventLabel = "Last event: ";

void drawBox(Canvas& canvas) {
    const std::string inner(static_cast<std::size_t>(right - left - 1), '\xCD');
    canvas.put(top, left, '\xC9' + inner + '\xBB', brightWhite, blue);
    const std::string blank(static_cast<std::size_t>(right - left - 1), ' ');
    for (int row = top + 1; row < bottom; ++row) {
        canvas.put(row, left, '\xBA' + blank + '\xBA', brightWhite, blue);
    }
    canvas.put(bottom, left, '\xC8' + inner + '\xBC', brightWhite, blue);
    canvas.put(top, left + 2, " Terminal demo ", yellow, blue);
    // Glyphs that need the code page 437 table: a smiling face, capital theta, epsilon.
    canvas.put(top + 3, eventColumn, "Glyphs: \x02 \xE9 \xEE", brightWhite, blue);
    canvas.put(bottom - 2, eventColumn, "Ctrl+Q ends the demo.", white, blue);
    // The corners of the screen, to find it in a larger terminal.
    canvas.put(1, 1, "<", white, 0);
    canvas.put(canvas.rows(), Canvas::columns, ">", white, 0);
}

bool isCtrl(const selva::Event& event, char letter) {
    return event.kind == selva::Event::Kind::key &&
           event.key ==
               selva::KeyPress{selva::KeyPress::Code::ctrl, static_cast<std::uint8_t>(letter)};
}

// What a run does with the session: 80 x 50 without the mouse, counting keys until Esc.
std::string standInRun(selva::Tty& tty) {
    selva::TerminalConsole console{tty};
    if (!console.prepareRun()) {
        return "run refused";
    }
    console.setScreen(50);
    const selva::Pen pen{brightWhite, blue};
    int keys = 0;
    for (;;) {
        console.put(1, 1, "Stand-in run", pen);
        console.put(50, 1, "Run keys: " + std::to_string(keys) + "; Esc ends the run", pen);
        console.present();
        const selva::Key key = console.readKey(0);
        if (key == selva::Key::esc) {
            break;
        }
        if (key == selva::Key::other) {
            ++keys;
        }
        console.waitForInput(console.clock() + 1.0);
    }
    return "run ended after " + std::to_string(keys) + " keys";
}

}  // namespace

int main() {
    std::string last = "none";
    try {
        selva::Tty tty;
        selva::FormsTerminal terminal{tty};
        Canvas canvas(25);
        for (int events = 0;; ++events) {
            canvas.clear();
            drawBox(canvas);
            const std::string line = std::string(eventLabel) + last;
            canvas.put(eventRow, eventColumn, line, brightWhite, blue);
            canvas.put(eventRow + 2, eventColumn, "Events: " + std::to_string(events), brightWhite,
                       blue);
            terminal.present(
                canvas,
                selva::CursorAt{eventRow - 1, eventColumn - 1 + static_cast<int>(line.size())});
            const selva::Event event = terminal.nextEvent();
            last = selva::eventText(event);
            if (event.kind == selva::Event::Kind::quit || isCtrl(event, 'Q')) {
                break;
            }
            if (isCtrl(event, 'R')) {
                last = standInRun(tty);
            }
            if (event.kind == selva::Event::Kind::key &&
                event.key.code == selva::KeyPress::Code::unmappable) {
                terminal.beep();
            }
        }
    } catch (const selva::TerminalError& error) {
        std::fprintf(stderr, "terminal_demo: %s\n", error.what());
        return 1;
    }
    selva::termination::endIfSignalled();
    std::printf("Last event: %s\n", last.c_str());
    return 0;
}
