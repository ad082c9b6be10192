/*
 * Decodes raw curses reads into form input, one result for each call of next. A key held back
 * earlier goes first, then the test for the rest of a cut sequence, and only then the key's own
 * meaning. An Esc takes one more read, and afterEsc decides whether the two are a sequence, an Alt
 * key or separate keys.
 */
#include "term/forms_key_decoder.hpp"

#include <curses.h>

#include <utility>

#include "model/cp437.hpp"

namespace selva {

namespace {

using Code = KeyPress::Code;

constexpr std::uint32_t escape = 27;
constexpr std::uint32_t deleteChar = 127;

FormsInput key(Code code, std::uint8_t ch = 0) {
    return {FormsInput::Kind::key, KeyPress{code, ch}, {}};
}

FormsInput ignored() {
    return {};
}

std::optional<Code> functionKeyCode(std::uint32_t code) {
    switch (code) {
        case KEY_ENTER:
            return Code::enter;
        case KEY_BTAB:
            return Code::backTab;
        case KEY_BACKSPACE:
            return Code::backspace;
        case KEY_DC:
            return Code::del;
        case KEY_LEFT:
            return Code::left;
        case KEY_RIGHT:
            return Code::right;
        case KEY_UP:
            return Code::up;
        case KEY_DOWN:
            return Code::down;
        case KEY_HOME:
            return Code::home;
        case KEY_END:
            return Code::end;
        case KEY_PPAGE:
            return Code::pageUp;
        case KEY_NPAGE:
            return Code::pageDown;
        // F4 opens a list, so the loop over F1 to F12 in functionKey never sees it.
        case KEY_F(4):
            return Code::openList;
        default:
            return std::nullopt;
    }
}

FormsInput functionKey(const RawKey& raw, std::optional<std::uint32_t> altDown) {
    if (raw.code == KEY_RESIZE) {
        return {FormsInput::Kind::resize, {}, {}};
    }
    if (raw.code == KEY_MOUSE) {
        // A mouse key without a report attached has nothing to pass on.
        return raw.mouse ? FormsInput{FormsInput::Kind::mouse, {}, *raw.mouse} : ignored();
    }
    // This code is known only at run time, so it cannot be a case label in functionKeyCode.
    if (altDown && raw.code == *altDown) {
        return key(Code::openList);
    }
    if (const std::optional<Code> code = functionKeyCode(raw.code)) {
        return key(*code);
    }
    for (std::uint8_t n = 1; n <= 12; ++n) {
        if (raw.code == static_cast<std::uint32_t>(KEY_F(n))) {
            return key(Code::function, n);
        }
    }
    return ignored();
}

// In raw mode Ctrl+letter is the letter's control code; Tab, Enter and Backspace share theirs
// with Ctrl+I, Ctrl+M (and Ctrl+J) and Ctrl+H, and win.
FormsInput character(std::uint32_t c) {
    switch (c) {
        case '\t':
            return key(Code::tab);
        case '\r':
        case '\n':
            return key(Code::enter);
        case '\b':
        case deleteChar:
            return key(Code::backspace);
        case escape:
            return key(Code::esc);
        default:
            break;
    }
    // Code 1 gives 'A' and 26 gives 'Z'; 8, 9, 10 and 13 were taken by the switch.
    if (c >= 1 && c <= 26) {
        return key(Code::ctrl, static_cast<std::uint8_t>('A' + c - 1));
    }
    if (c < ' ') {
        return ignored();
    }
    if (const std::optional<std::uint8_t> code = cp437::fromUnicode(static_cast<char32_t>(c))) {
        return key(Code::character, *code);
    }
    // A character without a code page 437 code is still a key press, unlike the ignored control
    // codes above.
    return key(Code::unmappable);
}

// Alt+f and Alt+F both give 'F'; digits stay as they are.
std::optional<std::uint8_t> altLetter(std::uint32_t c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<std::uint8_t>(c - 'a' + 'A');
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return static_cast<std::uint8_t>(c);
    }
    return std::nullopt;
}

}  // namespace

FormsInput FormsKeyDecoder::decode(const RawKey& raw) const {
    return raw.function ? functionKey(raw, altDown_) : character(raw.code);
}

FormsInput FormsKeyDecoder::afterEsc(const RawKey& behind, const Read& read,
                                     Clock::time_point now) {
    // Must come before altLetter, which would take the 'O' of a sequence for Alt+O. When no
    // sequence follows, 'O' does get there, while '[' ends as ignored.
    if (sequence_.starts(behind, read, now, held_)) {
        return {FormsInput::Kind::undecoded, {}, {}};
    }
    if (behind.function) {
        if (behind.code == KEY_DOWN) {
            return key(Code::openList);
        }
        // A resize or mouse report is not typed with Alt, so the Esc stands alone and the event is
        // kept for the next call.
        if (behind.code == KEY_RESIZE || behind.code == KEY_MOUSE) {
            held_ = behind;
            return key(Code::esc);
        }
        // Alt with a key the forms have no use for: neither an Esc nor that key.
        return ignored();
    }
    // Of two Escs the first is delivered now; the second is held, and the next call looks behind
    // it in turn.
    if (behind.code == escape) {
        held_ = behind;
        return key(Code::esc);
    }
    if (const std::optional<std::uint8_t> letter = altLetter(behind.code)) {
        return key(Code::alt, *letter);
    }
    return ignored();
}

std::optional<FormsInput> FormsKeyDecoder::next(const Read& read, Clock::time_point now) {
    // The held key is older than anything still to be read. Taking it empties held_, so the calls
    // below can fill it again.
    const std::optional<RawKey> raw = held_ ? std::exchange(held_, std::nullopt) : read();
    if (!raw) {
        return std::nullopt;
    }
    // The sequence's first part was already answered as undecoded, so its rest stays silent.
    if (sequence_.continues(*raw, read, now, held_)) {
        return ignored();
    }
    if (raw->function || raw->code != escape) {
        return decode(*raw);
    }
    const std::optional<RawKey> behind = read();
    return behind ? afterEsc(*behind, read, now) : key(Code::esc);
}

}  // namespace selva
