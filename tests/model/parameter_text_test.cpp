/*
 * Checks two conversions of parameter text. Names arriving as UTF-8 are rewritten in place to code
 * page 437 bytes, with an error text returned when one cannot be converted and nullopt otherwise;
 * stored values are written out as TOML, where the parameter's description decides between a bare
 * number and a quoted string.
 */
#include "model/parameter_text.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

TEST(ParameterText, NamesFromTheShellBecomeCodePage437AndNothingElseChanges) {
    Assignments set = {
        {"motilityPool.1.name", "Caf\u00E9 \u0398\u2502"},
        {"peakLevel", "\u00E9"},            // a number: left to setParameter to refuse
        {"motilityPool.1.nmae", "\u00E9"},  // unknown: likewise
        {"breederPool.2.name", ""},
    };
    ASSERT_EQ(namesToCodePage437(set), std::nullopt);
    // In code page 437 é is 0x82, Θ is 0xE9 and │ is 0xB3, so each becomes a single byte.
    EXPECT_EQ(set[0].second, "Caf\x82 \xE9\xB3");
    EXPECT_EQ(set[1].second, "\u00E9");
    EXPECT_EQ(set[2].second, "\u00E9");
    EXPECT_EQ(set[3].second, "");
}

TEST(ParameterText, ANameWithoutACodeOrNotUtf8IsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"5\u20AC", "lifespanPool.1.name=5\u20AC: the character \"\u20AC\" (U+20AC) has no code"},
        {"a\tb", "the character U+0009 has no code page 437 code"},
        {"\xC3\x28", "lifespanPool.1.name=\xC3\x28: the value is not UTF-8 text"},
        {"\xC0\xAF", "not UTF-8"},  // an overlong '/'
    };
    for (const auto& [value, message] : cases) {
        Assignments set = {{"lifespanPool.1.name", value}};
        const auto error = namesToCodePage437(set);
        ASSERT_TRUE(error) << value;
        EXPECT_NE(error->find(message), std::string::npos) << *error;
        EXPECT_EQ(set[0].second, value) << "left as it was";
    }
}

TEST(ParameterText, ValuesAsToml) {
    const ParameterName& number = *findParameterName("peakLevel");
    const ParameterName& name = *findParameterName("breederPool.1.name");
    EXPECT_EQ(tomlValue(number, "-12"), "-12");
    // Bytes from 0x80 up go back to UTF-8: 0xFF is the no-break space, U+00A0. The explicit length
    // 3 keeps the leading NUL, which would otherwise end the string at once.
    const std::pair<std::string, const char*> cases[] = {
        {"", "\"\""},
        {"Slow", "\"Slow\""},
        {"\"q\" \\", "\"\\\"q\\\" \\\\\""},
        {"\x82\xE9\xFF", "\"\u00E9\u0398\u00A0\""},
        {std::string("\0\x1F\x7F", 3), "\"\\u0000\\u001F\\u007F\""},
    };
    for (const auto& [stored, toml] : cases) {
        EXPECT_EQ(tomlValue(name, stored), toml) << stored;
    }
}

}  // namespace
}  // namespace selva
