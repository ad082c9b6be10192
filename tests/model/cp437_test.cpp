/*
 * Checks the translation between code page 437 bytes and Unicode in both directions, and the UTF-8
 * encoding and decoding around it. Single glyphs are fixed by hand, and a loop over the codes then
 * shows that the mapping can be reversed.
 */
#include "model/cp437.hpp"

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
    // Starts at 1 because codes 0 and 32 both show as a space, and a space maps back to 32.
    for (int code = 1; code < 256; ++code) {
        const char32_t glyph = toUnicode(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
        EXPECT_EQ(fromUnicode(glyph), code) << "code " << code;
    }
}

TEST(Cp437, TypedCharactersWithoutACodeAreRefused) {
    EXPECT_EQ(fromUnicode(U' '), 32);
    EXPECT_EQ(fromUnicode(U'\u20AC'), std::nullopt);  // euro sign
    // Code 0 exists, but its glyph is a space, so no character leads back to it.
    EXPECT_EQ(fromUnicode(U'\u0000'), std::nullopt);
}

TEST(Cp437, TextBecomesUtf8) {
    // Byte B3 is the vertical line, 82 is e with an acute accent and 02 is the filled face.
    // Control codes become glyphs too.
    EXPECT_EQ(toUtf8("o\xB3 \x82\x02"), "o\u2502 \u00E9\u263B");
    EXPECT_EQ(toUtf8(""), "");
}

TEST(Cp437, Utf8IsDecodedOneCharacterAtATime) {
    struct Case {
        std::string text;
        std::optional<char32_t> character;
        std::size_t length;
    };
    // The length is the number of bytes used, so the x after the three-byte character is not
    // counted. F4 8F BF BF is the last code point, U+10FFFF, and F4 90 80 80 is one past it.
    const Case cases[] = {
        {"a", U'a', 1},
        {"\xC3\xA9", U'\u00E9', 2},
        {"\xE2\x94\x82x", U'\u2502', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
        {"\x80", std::nullopt, 0},              // a continuation byte alone
        {"\xC3", std::nullopt, 0},              // cut short
        {"\xC3(", std::nullopt, 0},             // not continued
        {"\xC0\xAF", std::nullopt, 0},          // overlong '/'
        {"\xE0\x80\xAF", std::nullopt, 0},      // overlong '/'
        {"\xED\xA0\x80", std::nullopt, 0},      // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt, 0},  // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeUtf8(c.text, 0);
        // Stops here on a mismatch, so that the character dereferenced below is known to exist.
        ASSERT_EQ(decoded.has_value(), c.character.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(decoded->character, *c.character) << c.text;
            EXPECT_EQ(decoded->length, c.length) << c.text;
        }
    }
    // The offset counts bytes: 2 skips "ab" and lands on the lead byte C3.
    EXPECT_EQ(decodeUtf8("ab\xC3\xA9", 2)->character, U'\u00E9');
}

}  // namespace
}  // namespace selva::cp437
