/*
 * Copies text byte by byte, writing control characters as visible escapes and leaving other bytes,
 * malformed UTF-8 included, as they are.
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

}  // namespace

std::string shownText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        // Zero past the end, so a final lone 0xC2 is copied unchanged.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (code < 0x20 || code == 0x7F) {
            appendEscape(out, code);
        } else if (code == 0xC2 && next >= 0x80 && next <= 0x9F) {
            appendEscape(out, next);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace selva
