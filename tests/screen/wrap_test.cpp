/*
 * Runs wrapText over a table of texts and widths and compares the resulting lines whole, so a
 * lost, added or wrongly trimmed line shows up.
 */
#include "screen/wrap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selva {
namespace {

using Lines = std::vector<std::string>;

TEST(Wrap, BreaksAtBlanksAndAtCarriageReturns) {
    struct Case {
        const char* text;
        int width;
        Lines lines;
    };
    // Nine columns still hold "the quick", which is exactly nine long. A word longer than the
    // width is cut: twelve letters at width 5 give 5, 5 and 2.
    const Case cases[] = {
        {"short", 10, {"short"}},
        {"the quick brown fox", 10, {"the quick", "brown fox"}},
        {"the quick brown fox", 9, {"the quick", "brown fox"}},
        {"the  quick", 4, {"the", "quic", "k"}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"one\rtwo", 10, {"one", "two"}},
        {"one\r\rtwo", 10, {"one", "", "two"}},
        {"one\r\ntwo\n", 10, {"one", "two"}},
        {"ends with a break\r", 40, {"ends with a break"}},
        {"  leading blanks stay", 40, {"  leading blanks stay"}},
        {"ab   cd", 3, {"ab", " cd"}},  // only the blank at the break goes
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapText(c.text, c.width), c.lines) << c.text;
    }
}

}  // namespace
}  // namespace selva
