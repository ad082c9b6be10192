#include "store/preset_source.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "io/file_error.hpp"
#include "store/presets.hpp"
#include "support/temp_directory.hpp"

namespace selva {
namespace {

// The build and the page both read NAME.set here: a comment, a blank line or an odd one means
// the same to both.
TEST(PresetSource, CommentsAndEmptyLinesAreNoneAndAnOddLineIsRefusedWithItsLine) {
    const testing::TempDirectory scratch("selva-preset-source");
    const std::string path = (std::filesystem::current_path() / "x.set").string();
    std::ofstream(path, std::ios::binary) << "# a course\n\ndoseCount=6\n#x=1\nmutationOdds=32767";
    EXPECT_EQ(readPresetSource(path), (Assignments{{"doseCount", "6"}, {"mutationOdds", "32767"}}));
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"doseCount=6\n  # indented\n", ":2: not NAME=VALUE:   # indented"},
        {"\n \n", ":2: not NAME=VALUE:  "},
        {"doseCount 6\n", ":1: not NAME=VALUE: doseCount 6"},
        {"a\x1B[2J\n", ":1: not NAME=VALUE: a\\u001B[2J"},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary) << c.text;
        try {
            readPresetSource(path);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const PresetIndexError& error) {
            EXPECT_EQ(error.what(), path + c.message);
        }
    }
}

// The old NAME.dat goes before the new one is written; a place where it cannot be removed is a
// FileError naming it, so that the build's maker says why rather than ending unexplained.
TEST(PresetSource, AnOldFileThatCannotBeRemovedIsAFileErrorNamingIt) {
    const testing::TempDirectory scratch("selva-preset-source");
    std::ofstream("x.set", std::ios::binary) << "doseCount=6\n";
    std::ofstream("plain", std::ios::binary) << "a file, not a directory\n";
    // Under a regular file: refused for root too, where a read-only directory is not.
    try {
        static_cast<void>(makePresetFile("x.set", "plain/x.dat"));
        ADD_FAILURE() << "made under a regular file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), "plain/x.dat");
        EXPECT_EQ(error.error(), ENOTDIR);
        EXPECT_STREQ(error.what(), "plain/x.dat: Not a directory");
    }
    // None there yet, then the old one: neither is an error.
    EXPECT_EQ(makePresetFile("x.set", "x.dat"), std::nullopt);
    EXPECT_EQ(makePresetFile("x.set", "x.dat"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_regular_file("x.dat"));
}

}  // namespace
}  // namespace selva
