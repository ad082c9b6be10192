/*
 * Converts between the 256 byte codes of code page 437 and Unicode, and reads and writes UTF-8.
 * One table, built at compile time, serves both directions: toUnicode indexes it, and fromUnicode
 * searches it from glyph back to code. toUtf8 chains toUnicode and appendUtf8 for each byte, while
 * decodeUtf8 works on UTF-8 alone and never consults the table. No state is kept between calls.
 */
#include "model/cp437.hpp"

#include <array>

namespace selva::cp437 {

namespace {

// 0x20 to 0x7E are ASCII; the rest are the PC's own glyphs.
constexpr std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    constexpr std::array<char32_t, 32> low{
        0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
        0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
        0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
    constexpr std::array<char32_t, 128> high{
        0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
        0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
        0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
        0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
        0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
        0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
        0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
        0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
        0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
        0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
        0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
    for (std::size_t i = 0; i < 32; ++i) {
        t[i] = low[i];
    }
    for (std::size_t i = 32; i < 127; ++i) {
        t[i] = static_cast<char32_t>(i);
    }
    // ASCII has a control character at 127 where the PC has a glyph, so the loop above stops at
    // 126.
    t[127] = 0x2302;
    for (std::size_t i = 0; i < 128; ++i) {
        t[128 + i] = high[i];
    }
    return t;
}();

}  // namespace

char32_t toUnicode(std::uint8_t code) {
    return table[code];
}

// A linear search in which the lowest code wins: U+00E9 is found at 130, the third entry of high.
std::optional<std::uint8_t> fromUnicode(char32_t character) {
    // Code 0 shares the blank with code 32; a typed blank is 32.
    for (std::size_t code = 1; code < table.size(); ++code) {
        if (table[code] == character) {
            return static_cast<std::uint8_t>(code);
        }
    }
    return std::nullopt;
}

// The length follows from the size of the code: U+00E9 takes two bytes, 0xC0 | 3 = 0xC3 and 0x80 |
// 0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Control codes become glyphs too: a newline, code 10, comes out as U+25D9 and breaks no line.
std::string toUtf8(std::string_view text) {
    std::string out;
    for (const char c : text) {
        appendUtf8(out, toUnicode(static_cast<std::uint8_t>(c)));
    }
    return out;
}

// The caller keeps at below text.size(), since the lead byte is read before any length check.
std::optional<Utf8Character> decodeUtf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return Utf8Character{lead, 1};
    }
    // The lead byte gives the length, its payload bits and the least code that needs it.
    struct Form {
        std::uint8_t mask;
        std::uint8_t bits;
        std::size_t length;
        char32_t least;
    };
    constexpr Form forms[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    // No form matches a lead of 0x80 to 0xBF, a continuation byte, or of 0xF8 and above, so form
    // stays null for those.
    const Form* form = nullptr;
    for (const Form& f : forms) {
        if ((lead & f.mask) == f.bits) {
            form = &f;
        }
    }
    if (form == nullptr) {
        return std::nullopt;
    }
    const std::size_t length = form->length;
    char32_t code = lead & static_cast<std::uint8_t>(~form->mask);
    // This must precede the loop, which reads length - 1 bytes past the lead.
    if (text.size() - at < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // The bytes 0xC0 0x80 decode to 0, which is below the two-byte least of 0x80, and are refused
    // as overlong.
    if (code < form->least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8Character{code, length};
}

}  // namespace selva::cp437
