#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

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
// the Esc came with it. An Esc with a control sequence (Esc [ or Esc O, then parameters and a
// final byte) that curses did not turn into a key is read to its end; the rest of one cut short
// by a pause in the terminal's output is still swallowed when it comes soon after.
class FormsKeyDecoder {
  public:
    using Read = std::function<std::optional<RawKey>()>;
    using Clock = std::chrono::steady_clock;

    // Longer than a pause within one burst of a terminal's output, shorter than a keystroke.
    static constexpr Clock::duration sequenceGap = std::chrono::milliseconds(100);

    // altDown: the key code curses gives Alt+Down on this terminal, if it has one.
    explicit FormsKeyDecoder(std::optional<std::uint32_t> altDown) : altDown_(altDown) {}

    // Nothing when no key is waiting; now: when the read is made.
    std::optional<FormsInput> next(const Read& read, Clock::time_point now);

  private:
    FormsInput decode(const RawKey& key) const;
    FormsInput afterEsc(const RawKey& key, const Read& read, Clock::time_point now);
    // Reads the sequence to its final byte; a key that cannot be part of it waits its turn.
    void swallowSequence(const Read& read, Clock::time_point now);

    std::optional<std::uint32_t> altDown_;
    // A key straight after an Esc that is not part of it: it waits its turn.
    std::optional<RawKey> held_;
    // A sequence whose final byte has not come yet, and when its last byte came.
    std::optional<Clock::time_point> openSequence_;
};

}  // namespace selva
