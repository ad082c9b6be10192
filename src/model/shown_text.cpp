/*
 * Scans UTF-8 text from left to right, writing each hidden character as an escape and copying
 * every other byte unchanged. The decoder looks at one position and keeps no state; shownText
 * drives it and moves on by the length it reports.
 */
#include "model/shown_text.hpp"

#include <cstdio>

namespace selva {

namespace {

void appendEscape(std::string& out, unsigned code) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", code);
    out += escape;
}

bool separatorOrDirection(unsigned code) {
    return code == 0x061C || code == 0x200E || code == 0x200F || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::optional<HiddenCharacter> hiddenCharacterAt(std::string_view text, std::size_t at) {
    // Bytes past the end read as 0, which is no continuation byte, so a sequence cut short matches
    // neither branch below. The position itself must lie inside the text, or that 0 is reported as
    // a NUL.
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x20 || lead == 0x7F) {
        return HiddenCharacter{lead, 1};
    }
    const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    if ((lead & 0xE0) == 0xC0 && continuation(1)) {
        const unsigned code = ((lead & 0x1F) << 6) | (byte(1) & 0x3F);
        if ((code >= 0x80 && code <= 0x9F) || separatorOrDirection(code)) {
            return HiddenCharacter{code, 2};
        }
    } else if ((lead & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
        // For example, E2 80 AE gives 0x2000 | 0 | 0x2E = 0x202E, a bidirectional control.
        const unsigned code = ((lead & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        if (separatorOrDirection(code)) {
            return HiddenCharacter{code, 3};
        }
    }
    return std::nullopt;
}

std::string shownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const auto hidden = hiddenCharacterAt(text, i)) {
            appendEscape(out, hidden->code);
            i += hidden->length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace selva
