#include "term/glyph_fallback.hpp"

#include <array>
#include <string_view>

namespace selva {

namespace {

// Sixteen codes a row, from 128 on.
constexpr std::array<std::string_view, 8> highAscii{
    "CueaaaaceeeiiiAA", "EaAooouuyOUcLYPf", "aiounNao?--%%!<>", "###|++++++|+++++",
    "++++-++++++++-++", "+++++++++++#####", "aBGpSsutFOWd8fen", "=+><()/~o..vn2# "};
constexpr std::string_view lowAscii = " @@v+++.#o#mf#d*><|!PS_|^v><L-^v";
// Codes below 32 index this string with no further check, so it needs one character for each.
static_assert(lowAscii.size() == 32);

// Single and double lines share a shape: 196 is entry 17 and 205 is entry 26, both horizontal.
constexpr LineShape lineShape(int code) {
    using enum LineShape;
    // 179 to 218: single and double box lines, by the directions they reach.
    constexpr std::array<LineShape, 40> lines{
        vertical,   teeRight,  teeRight,    teeRight,    topRight,    topRight,   teeRight,
        vertical,   topRight,  bottomRight, bottomRight, bottomRight, topRight,   bottomLeft,
        teeBottom,  teeTop,    teeLeft,     horizontal,  cross,       teeLeft,    teeLeft,
        bottomLeft, topLeft,   teeBottom,   teeTop,      teeLeft,     horizontal, cross,
        teeBottom,  teeBottom, teeTop,      teeTop,      bottomLeft,  bottomLeft, topLeft,
        topLeft,    cross,     cross,       bottomRight, topLeft};
    if (code >= 176 && code <= 178) {
        return shade;
    }
    if (code >= 179 && code <= 218) {
        return lines[static_cast<std::size_t>(code - 179)];
    }
    if (code >= 219 && code <= 223) {
        return block;
    }
    return none;
}

char asciiLookAlike(int code) {
    if (code < 32) {
        return lowAscii[static_cast<std::size_t>(code)];
    }
    if (code < 127) {
        return static_cast<char>(code);
    }
    if (code == 127) {
        return '^';
    }
    const auto row = static_cast<std::size_t>((code - 128) / 16);
    // 128 is a multiple of 16, so the remainder of the code itself gives the column: 225 is row 6,
    // column 1, a B.
    return highAscii[row][static_cast<std::size_t>(code % 16)];
}

}  // namespace

Fallback fallbackFor(std::uint8_t code) {
    return {lineShape(code), asciiLookAlike(code)};
}

}  // namespace selva
