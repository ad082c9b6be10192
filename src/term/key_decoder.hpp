#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace selva {

// What a key means to the program; resize is the terminal's, not the user's.
enum class Press { esc, f1, letterA, enter, space, resize, other };

// One read of curses: a function-key code (KEY_F(1), KEY_RESIZE, ...) or a character.
struct RawKey {
    bool function = false;
    std::uint32_t code = 0;
};

Press classify(RawKey key);

// Turns raw reads into presses. On Esc one more read, which never waits, tells a lone Esc
// from Alt+key: a key already waiting behind the Esc came with it.
class KeyDecoder {
  public:
    using Read = std::function<std::optional<RawKey>()>;

    // Nothing when no key is waiting.
    std::optional<Press> next(const Read& read);

  private:
    // A resize that came straight after an Esc: not part of it, so it waits its turn.
    std::optional<RawKey> held_;
};

}  // namespace selva
