#include "store/presets.hpp"

#include <gtest/gtest.h>

#include <fstream>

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
}

}  // namespace
}  // namespace selva
