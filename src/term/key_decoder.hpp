#pragma once

#include <optional>

#include "run_keys/press.hpp"
#include "term/escape_sequence.hpp"
#include "term/raw_key.hpp"

namespace selva {

Press classify(RawKey key);

// Turns raw reads into presses. On Esc one more read, which never waits, tells a lone Esc
// from Alt+key: a key already waiting behind the Esc came with it. A control sequence that curses
// did not decode is one other key, and the rest of one cut short means nothing.
class KeyDecoder {
  public:
    using Read = EscapeSequence::Read;
    using Clock = EscapeSequence::Clock;

    // Nothing when no key is waiting; now: when the read is made.
    std::optional<Press> next(const Read& read, Clock::time_point now);

  private:
    // An Esc, a resize or a mouse report that came straight after an Esc, or a key in a sequence
    // that is not part of it: it waits its turn.
    std::optional<RawKey> held_;
    EscapeSequence sequence_;
};

}  // namespace selva
