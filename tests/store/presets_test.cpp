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
        EXPECT_EQ(colony[1].position, colony[seedSlot].position) << preset.name;
        EXPECT_EQ(colony[1].genome, colony[seedSlot].genome) << preset.name;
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
        EXPECT_EQ(error->rfind(c.message, 0), 0u) << *error;
    }
}

TEST(Presets, ABrokenInstallationNamesTheIndex) {
    const testing::TempDirectory scratch("selva-presets");
    const std::filesystem::path dir = std::filesystem::current_path();
    const std::string index = (dir / "presets.toml").string();
    EXPECT_THROW(readPresets(dir / "nowhere"), FileError);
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
    EXPECT_EQ(presetRegimen(dir, "b"), (std::vector<std::int32_t>{0, 32000, 10}));
}

}  // namespace
}  // namespace selva
