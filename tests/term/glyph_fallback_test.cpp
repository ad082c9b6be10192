/*
 * Checks the plain replacements for code page 437 glyphs. fallbackFor gives a code an ASCII
 * character and, for line and block glyphs, a LineShape as well; the tests pin chosen codes first
 * and then sweep all 256 for a printable character.
 */
#include "term/glyph_fallback.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

TEST(GlyphFallback, BugWorldGlyphsHaveAsciiLookAlikes) {
    struct Case {
        // An int and not a std::uint8_t, which the failure messages would print as a character.
        int code;
        char ascii;
    };
    const Case cases[] = {{'o', 'o'}, {'0', '0'}, {'8', '8'}, {'*', '*'}, {2, '@'},
                          {233, 'O'}, {238, 'e'}, {0, ' '},   {255, ' '}, {130, 'e'}};
    for (const Case& c : cases) {
        const Fallback fallback = fallbackFor(static_cast<std::uint8_t>(c.code));
        EXPECT_EQ(fallback.ascii, c.ascii) << "code " << c.code;
        EXPECT_EQ(fallback.line, LineShape::none) << "code " << c.code;
    }
}

// Curses' alternate set has one weight of line, so the double 186 must give the same shape as the
// single 179.
TEST(GlyphFallback, SingleAndDoubleLinesShareTheirAlternateSetShape) {
    struct Case {
        int code;
        LineShape line;
    };
    const Case cases[] = {
        {179, LineShape::vertical},   {186, LineShape::vertical},    {196, LineShape::horizontal},
        {205, LineShape::horizontal}, {218, LineShape::topLeft},     {201, LineShape::topLeft},
        {191, LineShape::topRight},   {187, LineShape::topRight},    {192, LineShape::bottomLeft},
        {200, LineShape::bottomLeft}, {217, LineShape::bottomRight}, {188, LineShape::bottomRight},
        {195, LineShape::teeLeft},    {204, LineShape::teeLeft},     {180, LineShape::teeRight},
        {185, LineShape::teeRight},   {194, LineShape::teeTop},      {203, LineShape::teeTop},
        {193, LineShape::teeBottom},  {202, LineShape::teeBottom},   {197, LineShape::cross},
        {206, LineShape::cross},      {176, LineShape::shade},       {219, LineShape::block},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fallbackFor(static_cast<std::uint8_t>(c.code)).line, c.line) << "code " << c.code;
    }
}

TEST(GlyphFallback, EveryCodeHasAPrintableAsciiCharacter) {
    // The counter is an int: in eight bits it would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 0; code < 256; ++code) {
        const char ascii = fallbackFor(static_cast<std::uint8_t>(code)).ascii;
        EXPECT_GE(ascii, ' ') << "code " << code;
        EXPECT_LE(ascii, '~') << "code " << code;
    }
}

}  // namespace
}  // namespace selva
