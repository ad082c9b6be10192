#include "store/preset_source.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

}  // namespace
}  // namespace selva
