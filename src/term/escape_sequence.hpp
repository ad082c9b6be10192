#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "term/raw_key.hpp"

namespace selva {

// A control sequence that curses did not turn into a key, as when TERM names another terminal:
// Esc [ or Esc O, parameter and intermediate bytes, then one final byte. It is read whole, so
// that none of its bytes is taken for a key of its own; the rest of one cut short by a pause in
// the terminal's output is still swallowed when it comes soon after.
class EscapeSequence {
  public:
    using Read = std::function<std::optional<RawKey>()>;
    using Clock = std::chrono::steady_clock;

    // Longer than a pause within one burst of a terminal's output, shorter than a keystroke.
    static constexpr Clock::duration gap = std::chrono::milliseconds(100);

    // After an Esc and behind, read at now: whether they start a sequence, which is then read to
    // its end. Alt+[ and Alt+O come alone. A key that cannot be part of it goes to held.
    bool starts(const RawKey& behind, const Read& read, Clock::time_point now,
                std::optional<RawKey>& held);
    // Whether raw, read at now, is the rest of a sequence cut short; that rest is then read to
    // its end. Every read key comes here first.
    bool continues(const RawKey& raw, const Read& read, Clock::time_point now,
                   std::optional<RawKey>& held);

  private:
    void readRest(const Read& read, Clock::time_point now, std::optional<RawKey>& held);

    // When the last byte of a sequence whose final byte has not come yet came.
    std::optional<Clock::time_point> open_;
};

}  // namespace selva
