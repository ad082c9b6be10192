#pragma once

#include <functional>
#include <optional>

#include "term/raw_key.hpp"

namespace selva {

// What a key means to a run; resize is the terminal's, not the user's, and none (a mouse report)
// means nothing to a run.
enum class Press { esc, f1, letterA, enter, space, pause, faster, slower, resize, none, other };

Press classify(RawKey key);

// Turns raw reads into presses. On Esc one more read, which never waits, tells a lone Esc
// from Alt+key: a key already waiting behind the Esc came with it.
class KeyDecoder {
  public:
    using Read = std::function<std::optional<RawKey>()>;

    // Nothing when no key is waiting.
    std::optional<Press> next(const Read& read);

  private:
    // An Esc, a resize or a mouse report that came straight after an Esc: not part of it, so it
    // waits its turn.
    std::optional<RawKey> held_;
};

}  // namespace selva
