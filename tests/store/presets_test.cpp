/*
 * Checks the preset index and the presets it lists, against the directory the build supplies and
 * against small presets.toml files written into a scratch directory. The shipped cases pin names,
 * order, regimen ticks and paces, so editing a lesson means editing the expected lists here. The
 * scratch cases write broken indexes and expect a PresetIndexError that gives the path, while a
 * missing directory is a FileError. An unknown name throws nothing: loadPreset returns a message
 * and presetRegimen an empty list.
 */
#include "store/presets.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "io/file_error.hpp"
#include "model/parameter_names.hpp"
#include "support/temp_directory.hpp"

namespace selva {
namespace {

const std::filesystem::path shipped = SELVA_BUILD_PRESET_DIR;

TEST(Presets, EveryPresetLoadsAndPassesTheRunCheck) {
    Parameters defaults;
    Colony defaultColony = makeColony();
    applyDefaults(defaults, defaultColony);
    for (const Preset& preset : readPresets(shipped)) {
        Parameters params;
        Colony colony = makeColony();
        EXPECT_EQ(loadPreset(shipped, preset.name, {}, params, colony), std::nullopt)
            << preset.name;
        // Slot 1 and seedSlot must agree after a load: a preset that moves or alters the seed has
        // to reach both.
        EXPECT_EQ(colony[1].position, colony[seedSlot].position) << preset.name;
        EXPECT_EQ(colony[1].genome, colony[seedSlot].genome) << preset.name;
        // One differing number is enough. The colony is passed along with the parameters because
        // the seed's numbers are kept there, so a preset that changes only the seed still counts.
        bool differs = false;
        for (const ParameterName& name : parameterNames()) {
            differs = differs || parameterValue(params, colony, name) !=
                                     parameterValue(defaults, defaultColony, name);
        }
        EXPECT_TRUE(differs) << preset.name << " is just the defaults";
    }
}

TEST(Presets, AnUnknownNameOffersTheNearestOnes) {
    struct Case {
        const char* name;
        const char* message;
    };
    // Each message is only the start of what must come back: the resistent-seed one ends at the
    // question mark and leaves the rest unchecked. A name near nothing, or an empty one, gets the
    // hint without a suggestion.
    const Case cases[] = {
        {"ful-course",
         "unknown preset \"ful-course\"; did you mean full-course? (selvagorium presets lists "
         "them)"},
        {"resistent-seed", "unknown preset \"resistent-seed\"; did you mean resistant-seed?"},
        {"penicillin", "unknown preset \"penicillin\" (selvagorium presets lists them)"},
        {"", "unknown preset \"\" (selvagorium presets lists them)"},
    };
    for (const Case& c : cases) {
        Parameters params;
        Colony colony = makeColony();
        const auto error = loadPreset(shipped, c.name, {}, params, colony);
        ASSERT_TRUE(error) << c.name;
        // rfind from position 0 can match only at the start, so 0 means the message begins as
        // expected. The ASSERT above keeps an empty optional from being dereferenced.
        EXPECT_EQ(error->rfind(c.message, 0), 0u) << *error;
    }
}

TEST(Presets, ABrokenInstallationNamesTheIndex) {
    const testing::TempDirectory scratch("selva-presets");
    const std::filesystem::path dir = std::filesystem::current_path();
    const std::string index = (dir / "presets.toml").string();
    EXPECT_THROW(readPresets(dir / "nowhere"), FileError);
    // In turn: a header short of a bracket, a name outside any [[preset]], no description, a name
    // that is a number, then a regimen_at that is no list, below 0, above 32000, or a float. -1
    // and 32001 sit just outside the range, whose ends 0 and 32000 are accepted further down.
    const char* const broken[] = {
        "[[preset]\nname = \"a\"\n",
        "name = \"a\"\n",
        "[[preset]]\nname = \"a\"\n",
        "[[preset]]\nname = 1\ndescription = \"d\"\n",
        "[[preset]]\nname = \"a\"\ndescription = \"d\"\nregimen_at = 2000\n",
        "[[preset]]\nname = \"a\"\ndescription = \"d\"\nregimen_at = [-1]\n",
        "[[preset]]\nname = \"a\"\ndescription = \"d\"\nregimen_at = [32001]\n",
        "[[preset]]\nname = \"a\"\ndescription = \"d\"\nregimen_at = [2000.0]\n",
    };
    for (const char* text : broken) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before readPresets opens the file.
        std::ofstream(index, std::ios::binary) << text;
        try {
            readPresets(dir);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const PresetIndexError& error) {
            EXPECT_NE(std::string(error.what()).find(index), std::string::npos) << error.what();
        }
    }
    // A syntax error says where, as an experiment file's does.
    std::ofstream(index, std::ios::binary) << "[[preset]]\nname = \"a\"\ndescription = d\n";
    try {
        readPresets(dir);
        ADD_FAILURE() << "accepted";
    } catch (const PresetIndexError& error) {
        // Columns count from 1: "description = " takes 14, so the bare d stands at 15 of the third
        // line.
        EXPECT_TRUE(std::string(error.what()).starts_with(index + ":3:15: ")) << error.what();
    }
    std::ofstream(index, std::ios::binary) << "[[preset]]\n\"name\" = \"a\"\n\"name\" = \"b\"\n";
    try {
        readPresets(dir);
        ADD_FAILURE() << "accepted";
    } catch (const PresetIndexError& error) {
        EXPECT_EQ(error.what(),
                  index + ":3:1: key \"name\" redefines a key or table defined before");
    }
}

// Each lesson starts its own regimen, when the class would press F1 for its claim.
TEST(Presets, EachLessonSaysWhenItsRegimenStarts) {
    std::vector<std::pair<std::string, std::vector<std::int32_t>>> shown;
    for (const Preset& preset : readPresets(shipped)) {
        shown.emplace_back(preset.name, preset.regimenAt);
        EXPECT_EQ(presetRegimen(shipped, preset.name), preset.regimenAt);
    }
    const decltype(shown) expected = {{"no-antibiotic", {1500}},
                                      {"full-course", {2000}},
                                      {"doses-far-apart", {3000}},
                                      {"resistant-seed", {2000}},
                                      {"fast-mutation", {2000}}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(presetRegimen(shipped, "no-such-preset"), std::vector<std::int32_t>{});

    const testing::TempDirectory scratch("selva-presets");
    const std::filesystem::path dir = std::filesystem::current_path();
    std::ofstream(dir / "presets.toml", std::ios::binary)
        << "[[preset]]\nname = \"a\"\ndescription = \"d\"\n"
           "[[preset]]\nname = \"b\"\ndescription = \"d\"\nregimen_at = [0, 32000, 10]\n";
    EXPECT_EQ(presetRegimen(dir, "a"), std::vector<std::int32_t>{}) << "the class presses F1";
    // The list keeps the file's order, 10 after 32000, and may hold both ends of the range.
    EXPECT_EQ(presetRegimen(dir, "b"), (std::vector<std::int32_t>{0, 32000, 10}));
}

// A lesson's runs start at its pace, written as the status line shows it; 1 x without one.
TEST(Presets, EachLessonStartsAtItsPace) {
    std::vector<std::pair<std::string, int>> shown;
    for (const Preset& preset : readPresets(shipped)) {
        shown.emplace_back(preset.name, preset.pace);
    }
    const decltype(shown) expected = {{"no-antibiotic", 20},
                                      {"full-course", 20},
                                      {"doses-far-apart", 20},
                                      {"resistant-seed", 20},
                                      {"fast-mutation", 20}};
    EXPECT_EQ(shown, expected);

    const testing::TempDirectory scratch("selva-presets");
    const std::filesystem::path dir = std::filesystem::current_path();
    std::ofstream(dir / "presets.toml", std::ios::binary)
        << "[[preset]]\nname = \"a\"\ndescription = \"d\"\n"
           "[[preset]]\nname = \"b\"\ndescription = \"d\"\npace = \"max\"\n"
           "[[preset]]\nname = \"c\"\ndescription = \"d\"\npace = \"100x\"\n"
           "[[preset]]\nname = \"d\"\ndescription = \"d\"\npace = \"1x\"\n";
    std::vector<int> paces;
    for (const Preset& preset : readPresets(dir)) {
        paces.push_back(preset.pace);
    }
    // No pace gives 1, max gives 0, and 100x gives the number before the x.
    EXPECT_EQ(paces, (std::vector<int>{1, 0, 100, 1}));
}

// A pace that + and - never reach, or not written as the status line writes it, is refused
// where it stands.
TEST(Presets, APaceNotOfTheRunIsRefusedWithItsLine) {
    const testing::TempDirectory scratch("selva-presets");
    const std::filesystem::path dir = std::filesystem::current_path();
    const std::string index = (dir / "presets.toml").string();
    // 30x and 0x have the right form but a number that is not on the list. The rest miss the form:
    // a capital X, a space, no x, nothing at all, a bare number or an array. The 0 that max
    // becomes in a Preset is not accepted in the file.
    const char* const paces[] = {"\"30x\"", "\"20X\"", "\"20 x\"", "\"20\"",   "\"\"",
                                 "20",      "0",       "\"0x\"",   "[\"20x\"]"};
    for (const char* pace : paces) {
        // The first entry is sound, so the message has to name b. Its pace is on the eighth line,
        // counting the blank one, and the value follows the seven characters of "pace = ", hence
        // 8:8.
        std::ofstream(index, std::ios::binary)
            << "[[preset]]\nname = \"a\"\ndescription = \"d\"\n\n[[preset]]\nname = \"b\"\n"
               "description = \"d\"\npace = "
            << pace << "\n";
        try {
            readPresets(dir);
            ADD_FAILURE() << "accepted: " << pace;
        } catch (const PresetIndexError& error) {
            EXPECT_EQ(error.what(), index +
                                        ":8:8: the pace of b is not a pace of the run: 1x, 2x, "
                                        "5x, 20x, 50x, 100x or max, in quotes, as the status "
                                        "line shows them")
                << pace;
        }
    }
}

}  // namespace
}  // namespace selva
