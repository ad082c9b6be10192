#include "model/toml_bounds.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace selva {
namespace {

std::string repeat(std::string_view part, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        text += part;
    }
    return text;
}

// A dotted name of n parts: a.a.a
std::string dotted(std::size_t n) {
    return "a" + repeat(".a", n - 1);
}

TEST(TomlBounds, WhatStaysWithinTheLimitsIsLeftToTheParser) {
    const std::size_t most = tomlDepthLimit;
    const std::string cases[] = {
        "[vary]\nmotilityPool.1.low = [1, 2]\n[run]\nseed = 1.5e3 # a.b.c\n",
        dotted(most) + " = 1\n",
        "[" + dotted(most) + "]\n[[" + dotted(most) + "]]\n",
        "a = " + repeat("[", most - 1) + repeat("]", most - 1) + "\n",
        "a = " + repeat("{b = ", most / 2 - 1) + "{}" + repeat("}", most / 2 - 1) + "\n",
        // Dots and brackets in strings and comments are not structure.
        "\"" + repeat("a.", 100) + "\" = '" + repeat("[", 100) + "'\n",
        "a = \"\\\"" + repeat("[", 100) + "\"\n",
        "# " + repeat("a.[{", 100) + "\n" + dotted(most) + " = 1\n",
        "a = \"\"\"\n[" + dotted(100) + "]\n" + repeat("{", 100) + "\"\"\"\"\"\n",
        "a = '''\n[" + dotted(100) + "]\n'''\nb = [ # " + repeat("[", 100) + "\n  1,\n]\n",
        "[" + dotted(most - 1) + ".'" + repeat(".", 100) + "']\n",
        // A list ends with its line: the next key starts again from the top.
        repeat("a = " + repeat("[", most - 1) + repeat("]", most - 1) + "\n", 3),
        std::string(tomlSizeLimit, '#'),
        // A text may end anywhere, even inside an escape.
        "a = \"\\",
        "[\"a\\",
        "a = \"\"\"\\",
    };
    for (const std::string& text : cases) {
        // Exactly the text's bytes, with no terminator after them, so that a read past the end
        // shows under the sanitizer.
        const std::vector<char> bytes(text.begin(), text.end());
        EXPECT_EQ(tomlBoundsError({bytes.data(), bytes.size()}, "x.toml"), std::nullopt)
            << text.substr(0, 200);
    }
}

TEST(TomlBounds, WhatPassesALimitIsRefusedWhereItDoes) {
    const std::size_t most = tomlDepthLimit;
    const std::string limit = std::to_string(most);
    const std::pair<std::string, std::string> cases[] = {
        // The dot that starts part 65, at column 2 x 64.
        {"[vary]\n" + dotted(most + 1) + " = [1]\n",
         "x.toml:2:" + std::to_string(2 * most) + ": a key of more than " + limit + " parts"},
        {"[vary." + dotted(most) + "]\n", "x.toml:1:" + std::to_string(2 * most + 4) +
                                              ": a table header of more than " + limit + " parts"},
        {"[[" + dotted(most + 1) + "]]\n", "x.toml:1:" + std::to_string(2 * most + 2) +
                                               ": a table header of more than " + limit + " parts"},
        // The key is one level; the bracket that opens level 65 is the 64th.
        {"a = " + repeat("[", most) + "\n",
         "x.toml:1:" + std::to_string(4 + most) + ": nested more than " + limit + " levels deep"},
        {"a = [\n  # [\n  [\n" + repeat("[", most - 2) + "\n",
         "x.toml:4:" + std::to_string(most - 2) + ": nested more than " + limit + " levels deep"},
        // Each inline table is a level and each key inside it one more.
        {"a = " + repeat("{b = ", most / 2) + "1",
         "x.toml:1:" + std::to_string(4 + 5 * (most / 2 - 1) + 2) + ": nested more than " + limit +
             " levels deep"},
        {"a = [[[{" + dotted(most - 4) + " = 1}]]]\n",
         "x.toml:1:" + std::to_string(8 + 2 * (most - 5)) + ": nested more than " + limit +
             " levels deep"},
        // Lines and columns are counted past strings that span lines, and in characters.
        {"a = \"\"\"\n\n\"\"\"\n\"\xC3\xA9\" = 1\n" + dotted(most + 1) + " = 1\n",
         "x.toml:5:" + std::to_string(2 * most) + ": a key of more than " + limit + " parts"},
        {"k = '\xC3\xA9" + repeat("\xE2\x94\x80", 10) + "'" + repeat("[", most),
         "x.toml:1:" + std::to_string(17 + most) + ": nested more than " + limit + " levels deep"},
        {std::string(tomlSizeLimit + 1, '\n'),
         "x.toml:" + std::to_string(tomlSizeLimit + 1) + ":1: larger than " +
             std::to_string(tomlSizeLimit) + " bytes, the most read here"},
        {std::string(tomlSizeLimit + 1, '#'), "x.toml:1:" + std::to_string(tomlSizeLimit + 1) +
                                                  ": larger than " + std::to_string(tomlSizeLimit) +
                                                  " bytes, the most read here"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(tomlBoundsError(text, "x.toml"), message) << text.substr(0, 200);
    }
}

}  // namespace
}  // namespace selva
