#pragma once

#include <optional>

#include "raw_key_stream.hpp"

namespace selva::fuzz {

// The reads a decoder makes of the stream between two gaps, with what the last one gave.
class KeyReads {
  public:
    explicit KeyReads(RawKeyStream& stream) : stream_(stream) {}

    // One read: nothing at a gap, at a trap step or at the end of the input.
    std::optional<RawKey> read() {
        const std::optional<Step> step = stream_.next();
        stopper_ = step ? step->kind : Step::Kind::gap;
        last_ =
            step && step->kind == Step::Kind::key ? std::optional<RawKey>(step->key) : std::nullopt;
        keys_ += last_ ? 1 : 0;
        return last_;
    }

    const std::optional<RawKey>& last() const { return last_; }
    // Whether the read that came up empty was a trap step.
    bool stoppedAtTrap() const { return !last_ && stopper_ == Step::Kind::trap; }
    int keys() const { return keys_; }

  private:
    RawKeyStream& stream_;
    std::optional<RawKey> last_;
    Step::Kind stopper_ = Step::Kind::gap;
    int keys_ = 0;
};

}  // namespace selva::fuzz
