/*
 * Checks the wording and place of the errors parseToml throws for text it will not take. refusal()
 * turns each outcome into a string, so one comparison covers the file name, the line, the column
 * and the reason, and text that parses gives "accepted".
 */
#include "store/toml_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "model/toml_bounds.hpp"

namespace selva {
namespace {

std::string refusal(const std::string& text) {
    try {
        (void)parseToml(text, "x.toml");
    } catch (const TomlError& error) {
        return error.what();
    }
    return "accepted";
}

// toml++ tells a redefined quoted key as '"a"a" ': the key as written, at the key's own place.
TEST(ParseToml, ARedefinedKeyOrTableIsNamedAsTheFileWritesItWithItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Spacing, quotes, brackets and escapes come back as typed, while a comment after a table
    // header is dropped. Columns count characters, not bytes: in the line starting "q = {" the
    // repeated key is at 16, though the two-byte letter before it would make that 17 in bytes.
    const Case cases[] = {
        {"\"a\" = 1\n\"a\" = 2\n", "x.toml:2:1: key \"a\" redefines a key or table defined before"},
        {"a = 1\n  a = 2\n", "x.toml:2:3: key a redefines a key or table defined before"},
        {"'a b' = 1\n'a b' = 2\n", "x.toml:2:1: key 'a b' redefines a key or table defined before"},
        {"[t]\n\"a=b, {c}\" = 1\n\"a=b, {c}\" = 2\n",
         "x.toml:3:1: key \"a=b, {c}\" redefines a key or table defined before"},
        {"x.\"y\" = 1\nx . \"y\" = 2\n",
         "x.toml:2:1: key x . \"y\" redefines a key or table defined before"},
        {"x = 1\nx.y = 2\n", "x.toml:2:1: key x.y redefines a key or table defined before"},
        {"a = [\"=,{\", { \"b\" = 1, \"b\" = 2 }]\n",
         "x.toml:1:24: key \"b\" redefines a key or table defined before"},
        {"\"\xC3\xA9\" = 1\nq = { \"\xC3\xA9\" = 1, \"\xC3\xA9\" = 2 }\n",
         "x.toml:2:16: key \"\xC3\xA9\" redefines a key or table defined before"},
        {"[\"x\"]\n[\"x\"]\n", "x.toml:2:1: table [\"x\"] redefines a key or table defined before"},
        {"[[p]]\n\"a\" = 1\n\"a\" = 2\n",
         "x.toml:3:1: key \"a\" redefines a key or table defined before"},
        {"p = 1\n[[ \"p\" ]] # a list\n",
         "x.toml:2:1: table [[ \"p\" ]] redefines a key or table defined before"},
        {"\"a\\tb\" = 1\n\"a\\tb\" = 2\n",
         "x.toml:2:1: key \"a\\tb\" redefines a key or table defined before"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.text), c.message) << c.text;
    }
}

TEST(ParseToml, OtherErrorsAndTheBoundsAreToldWithTheirPlace) {
    EXPECT_EQ(refusal("a = [1,\n"),
              "x.toml:1:9: Error while parsing array: encountered end-of-file");
    // A single long comment is valid TOML, so only its size can get it refused; the column is that
    // of the first byte over the limit.
    EXPECT_EQ(refusal(std::string(tomlSizeLimit + 1, '#')),
              "x.toml:1:" + std::to_string(tomlSizeLimit + 1) + ": larger than " +
                  std::to_string(tomlSizeLimit) + " bytes, the most read here");
    EXPECT_EQ(refusal("a = 1\n[b]\nc = \"d\"\n"), "accepted");
}

}  // namespace
}  // namespace selva
