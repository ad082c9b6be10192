#include "model/shown_text.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

TEST(ShownText, EscapesEveryHiddenCharacterAndNothingElse) {
    using namespace std::string_literals;
    // The "csi" literal is split because \x9B would otherwise take in the hex digit 2. The last
    // case holds U+2027, U+202F and U+206A, just outside the escaped ranges.
    const std::pair<std::string, std::string> cases[] = {
        {"plain caf\xC3\xA9 \xE2\x94\x80", "plain caf\xC3\xA9 \xE2\x94\x80"},
        {"red \x1B[31m", "red \\u001B[31m"},
        {"cut\0here"s, "cut\\u0000here"},
        {"tab\tdel\x7F", "tab\\u0009del\\u007F"},
        {"csi \xC2\x9B"
         "2J, nbsp \xC2\xA0",
         "csi \\u009B2J, nbsp \xC2\xA0"},
        {"a lone lead \xC2", "a lone lead \xC2"},
        {"lines \xE2\x80\xA8 and \xE2\x80\xA9, turned \xE2\x80\xAE\xE2\x81\xA6\xD8\x9C\xE2\x80\x8F",
         "lines \\u2028 and \\u2029, turned \\u202E\\u2066\\u061C\\u200F"},
        {"near them \xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xAA, cut \xE2\x80",
         "near them \xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xAA, cut \xE2\x80"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(shownText(text), shown) << text;
    }
}

}  // namespace
}  // namespace selva
