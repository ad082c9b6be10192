/*
 * Takes escape sequences off the key stream by reading on until a final byte. When the input runs
 * dry first, open_ keeps the time, and continues uses it to claim the bytes that follow. A foreign
 * key met on the way is handed back in held, which the caller must take before reading anew.
 */
#include "term/escape_sequence.hpp"

#include <utility>

namespace selva {

namespace {

bool parameterByte(const RawKey& raw) {
    return !raw.function && raw.code >= 0x20 && raw.code <= 0x3F;
}

bool finalByte(const RawKey& raw) {
    return !raw.function && raw.code >= 0x40 && raw.code <= 0x7E;
}

bool introducer(const RawKey& raw) {
    return !raw.function && (raw.code == '[' || raw.code == 'O');
}

}  // namespace

void EscapeSequence::readRest(const Read& read, Clock::time_point now,
                              std::optional<RawKey>& held) {
    while (const std::optional<RawKey> raw = read()) {
        if (finalByte(*raw)) {
            return;
        }
        if (!parameterByte(*raw)) {
            held = raw;
            return;
        }
    }
    open_ = now;
}

bool EscapeSequence::starts(const RawKey& behind, const Read& read, Clock::time_point now,
                            std::optional<RawKey>& held) {
    if (!introducer(behind)) {
        return false;
    }
    const std::optional<RawKey> first = read();
    if (!first) {
        return false;
    }
    if (finalByte(*first)) {
        return true;
    }
    if (parameterByte(*first)) {
        readRest(read, now, held);
        return true;
    }
    // Esc [ followed by Enter is no sequence: Enter waits its turn.
    held = first;
    return false;
}

bool EscapeSequence::continues(const RawKey& raw, const Read& read, Clock::time_point now,
                               std::optional<RawKey>& held) {
    // Cleared before the tests, so a late or foreign key ends the wait for good; only readRest can
    // open it again.
    const std::optional<Clock::time_point> open = std::exchange(open_, std::nullopt);
    if (!open || now - *open > gap || !(parameterByte(raw) || finalByte(raw))) {
        return false;
    }
    if (parameterByte(raw)) {
        readRest(read, now, held);
    }
    return true;
}

}  // namespace selva
