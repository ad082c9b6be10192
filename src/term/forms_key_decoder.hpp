#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "term/escape_sequence.hpp"
#include "term/raw_key.hpp"
#include "ui/toolkit/event.hpp"

namespace selva {

// What one or more raw reads mean to the forms. Ignored: nothing the forms know (a key without a
// meaning there, a mouse report of another button). Undecoded: an escape sequence the terminal
// description does not name, swallowed whole; it is answered with the tone.
struct FormsInput {
    enum class Kind : std::uint8_t { key, mouse, resize, ignored, undecoded };
    Kind kind = Kind::ignored;
    KeyPress key{};
    RawMouse mouse{};
    friend bool operator==(const FormsInput&, const FormsInput&) = default;
};

// Turns raw reads into the keys of the forms. Typed characters become code page 437 codes. On Esc
// one more read, which never waits, tells a lone Esc from Alt+key: a key already waiting behind
// the Esc came with it. A control sequence that curses did not decode is swallowed whole.
class FormsKeyDecoder {
  public:
    using Read = EscapeSequence::Read;
    using Clock = EscapeSequence::Clock;

    // altDown: the key code curses gives Alt+Down on this terminal, if it has one.
    explicit FormsKeyDecoder(std::optional<std::uint32_t> altDown) : altDown_(altDown) {}

    // Nothing when no key is waiting; now: when the read is made.
    std::optional<FormsInput> next(const Read& read, Clock::time_point now);

  private:
    FormsInput decode(const RawKey& key) const;
    FormsInput afterEsc(const RawKey& key, const Read& read, Clock::time_point now);

    std::optional<std::uint32_t> altDown_;
    // A key straight after an Esc, or in a sequence, that is not part of it: it waits its turn.
    std::optional<RawKey> held_;
    EscapeSequence sequence_;
};

}  // namespace selva
