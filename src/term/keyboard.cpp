#include "term/keyboard.hpp"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace selva {

namespace {

// Readable, yet nothing to read, this many times in a row: every read fails at once, as after a
// hangup or at the end of a file.
constexpr int deadInputWakes = 3;

}  // namespace

Keyboard::Keyboard() : pad_(newpad(1, 1)) {
    keypad(pad_, TRUE);
    nodelay(pad_, TRUE);
}

Keyboard::~Keyboard() {
    delwin(pad_);
}

std::optional<RawKey> Keyboard::readRaw() {
    wint_t code = 0;
    const int status = wget_wch(pad_, &code);
    if (status == ERR) {
        return std::nullopt;
    }
    return RawKey{status == KEY_CODE_YES, static_cast<std::uint32_t>(code)};
}

std::optional<Press> Keyboard::read() {
    std::optional<Press> press =
        early_ ? std::exchange(early_, std::nullopt) : decoder_.next([this] { return readRaw(); });
    if (press) {
        quietWakes_ = 0;
    }
    return press;
}

Wait Keyboard::wait(int timeoutMs) {
    if (early_) {
        return Wait::input;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, timeoutMs);
    if (ready < 0) {
        return errno == EINTR ? Wait::interrupted : Wait::ended;
    }
    if (ready == 0) {
        return Wait::timeout;
    }
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        return Wait::ended;
    }
    early_ = read();
    if (early_) {
        return Wait::input;
    }
    return ++quietWakes_ >= deadInputWakes ? Wait::ended : Wait::input;
}

}  // namespace selva
