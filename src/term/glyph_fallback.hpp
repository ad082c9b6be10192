#pragma once

#include <cstdint>

namespace selva {

// The shapes that curses draws with its alternate character set where UTF-8 is not available.
enum class LineShape {
    none,
    vertical,
    horizontal,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
    teeLeft,    // ├
    teeRight,   // ┤
    teeTop,     // ┬
    teeBottom,  // ┴
    cross,
    shade,
    block,
};

// How a code page 437 code is shown without UTF-8: lines and blocks, single and double alike, by
// their alternate-set shape; anything else by its ASCII look-alike.
struct Fallback {
    LineShape line = LineShape::none;
    char ascii = ' ';
};

Fallback fallbackFor(std::uint8_t code);

}  // namespace selva
