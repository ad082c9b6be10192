#include "term/keyboard.hpp"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

namespace selva {

namespace {

// Readable, yet nothing to read, this many times in a row: every read fails at once, as after a
// hangup or at the end of a file.
constexpr int deadInputWakes = 3;

std::optional<RawMouse> button1Report() {
    MEVENT event{};
    if (getmouse(&event) != OK) {
        return std::nullopt;
    }
    const bool pressed = (event.bstate & BUTTON1_PRESSED) != 0;
    const bool released = (event.bstate & BUTTON1_RELEASED) != 0;
    if (!pressed && !released) {
        return std::nullopt;
    }
    return RawMouse{event.y, event.x, pressed, released};
}

}  // namespace

Keyboard::Keyboard() : pad_(newpad(1, 1)) {
    keypad(pad_, TRUE);
    nodelay(pad_, TRUE);
    // Press and release come as they happen, never merged into a click.
    mouseinterval(0);
}

Keyboard::~Keyboard() {
    setMouse(false);
    delwin(pad_);
}

void Keyboard::setMouse(bool on) {
    if (on != mouse_) {
        mousemask(on ? BUTTON1_PRESSED | BUTTON1_RELEASED : 0, nullptr);
        mouse_ = on;
    }
}

std::optional<RawKey> Keyboard::readCurses() {
    wint_t code = 0;
    const int status = wget_wch(pad_, &code);
    if (status == ERR) {
        return std::nullopt;
    }
    RawKey key{status == KEY_CODE_YES, static_cast<std::uint32_t>(code), std::nullopt};
    // Taken even while the mask is clear, so that a stray report is consumed and dropped.
    if (key.function && code == KEY_MOUSE) {
        key.mouse = button1Report();
    }
    return key;
}

std::optional<RawKey> Keyboard::read() {
    std::optional<RawKey> key = early_ ? std::exchange(early_, std::nullopt) : readCurses();
    if (key) {
        quietWakes_ = 0;
    }
    return key;
}

Wait Keyboard::wait(int timeoutMs, const sigset_t* mask) {
    if (early_) {
        return Wait::input;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
    const int ready = ppoll(&input, 1, timeoutMs < 0 ? nullptr : &timeout, mask);
    if (ready < 0) {
        return errno == EINTR ? Wait::interrupted : Wait::ended;
    }
    if (ready == 0) {
        return Wait::timeout;
    }
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return Wait::ended;
    }
    // Bytes that curses makes no key of (a character the locale cannot read) are input all the
    // same; a dead terminal has none.
    int waiting = 0;
    const bool bytes = ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0;
    early_ = read();
    if (early_ || bytes) {
        quietWakes_ = 0;
        return Wait::input;
    }
    return ++quietWakes_ >= deadInputWakes ? Wait::ended : Wait::input;
}

}  // namespace selva
