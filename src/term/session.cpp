#include "term/session.hpp"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "term/signals.hpp"

namespace selva {

namespace {

// tputs takes a plain function: where it writes, for the length of one call.
std::FILE* capabilityOut = nullptr;

int putCapabilityChar(int c) {
    return std::fputc(c, capabilityOut);
}

}  // namespace

Session::Session() {
    std::setlocale(LC_ALL, "");
    utf8_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";

    // The keys come from standard input: at its end, or from a file, nobody types them.
    if (isatty(STDIN_FILENO) == 0) {
        throw TerminalError(
            "standard input is not a terminal, and the forms read their keys "
            "there (selvagorium batch runs without one)");
    }
    out_ = stdout;
    if (isatty(STDOUT_FILENO) == 0) {
        tty_ = std::fopen("/dev/tty", "w");
        if (tty_ == nullptr) {
            throw TerminalError(
                "standard output is not a terminal and there is no controlling "
                "terminal to draw on");
        }
        out_ = tty_;
    }
    signals::install(STDIN_FILENO, fileno(out_));

    screen_ = newterm(nullptr, out_, stdin);
    if (screen_ == nullptr) {
        if (tty_ != nullptr) {
            std::fclose(tty_);
        }
        const char* term = std::getenv("TERM");
        throw TerminalError(std::string("cannot use the terminal (TERM=") +
                            (term != nullptr ? term : "") + ")");
    }
    // A terminal that cannot place the cursor (TERM=dumb) would show a garbled screen.
    if (terminfoString("cup") == nullptr) {
        const char* term = std::getenv("TERM");
        endwin();
        delscreen(screen_);
        if (tty_ != nullptr) {
            std::fclose(tty_);
        }
        throw TerminalError(std::string("the terminal cannot place the cursor (TERM=") +
                            (term != nullptr ? term : "") + "); the forms need one that can");
    }
    raw();
    noecho();
    set_escdelay(25);
    curs_set(0);
    leaveok(stdscr, TRUE);
    if (has_colors()) {
        start_color();
    }
}

Session::~Session() {
    // Leave only the terminal's own blanks: after a resize, tmux carries painted lines of the
    // alternate screen over to the normal one. Curses would paint them white on black.
    for (const char* capability : {"sgr0", "clear"}) {
        sendCapability(capability);
    }
    endwin();
    delscreen(screen_);
    if (tty_ != nullptr) {
        std::fclose(tty_);
    }
}

const char* terminfoString(const char* name) {
    const char* sequence = tigetstr(name);
    // -1: the name is not of a string capability.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): curses' own marker for that case
    return sequence == reinterpret_cast<const char*>(-1) ? nullptr : sequence;
}

void Session::sendCapability(const char* name) {
    const char* sequence = terminfoString(name);
    if (sequence == nullptr) {
        return;
    }
    capabilityOut = out_;
    tputs(sequence, 1, putCapabilityChar);
    std::fflush(out_);
}

void Session::sendRaw(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), out_);
    std::fflush(out_);
}

}  // namespace selva
