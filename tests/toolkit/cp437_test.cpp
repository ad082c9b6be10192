/*
 * Checks the conversion between CP437 codes and Unicode in both directions: chosen glyphs, the
 * round trip of the whole table, characters that have no code, and whole strings turned into
 * UTF-8.
 */
#include "ui/toolkit/cp437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace selva::cp437 {
namespace {

TEST(Cp437, GlyphsTheProgramShows) {
    struct Case {
        int code;
        char32_t glyph;
    };
    const Case cases[] = {
        {0, U' '},        {2, U'\u263B'},   {32, U' '},       {'o', U'o'},
        {127, U'\u2302'}, {179, U'\u2502'}, {196, U'\u2500'}, {205, U'\u2550'},
        {233, U'\u0398'}, {238, U'\u03B5'}, {255, U'\u00A0'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
    }
}

TEST(Cp437, EveryCodeButZeroHasItsOwnGlyphAndMapsBack) {
    std::set<char32_t> seen;
    // Starts at 1 because code 0 shows as a space, just as 32 does, and a space maps back to 32.
    for (int code = 1; code < 256; ++code) {
        const char32_t glyph = toUnicode(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
        EXPECT_EQ(fromUnicode(glyph), code) << "code " << code;
    }
}

TEST(Cp437, TypedCharactersWithoutACodeAreRefused) {
    EXPECT_EQ(fromUnicode(U' '), 32);
    EXPECT_EQ(fromUnicode(U'\u20AC'), std::nullopt);  // euro sign
    EXPECT_EQ(fromUnicode(U'\u0000'), std::nullopt);
}

TEST(Cp437, TextBecomesUtf8) {
    // Code 2 comes out as its glyph, not as a control byte.
    EXPECT_EQ(toUtf8("o\xB3 \x82\x02"), "o\u2502 \u00E9\u263B");
    EXPECT_EQ(toUtf8(""), "");
}

}  // namespace
}  // namespace selva::cp437
