/*
 * Checks the listing of presets and the batch runs that start from one, by their status and
 * printed text. Tests of the real presets use the shipped folder, and tests of a bad index write
 * their own presets.toml in the scratch folder. The batch tests change one options object step by
 * step and compare whole outputs under a fixed seed, so each step builds on the fields left by the
 * one before.
 */
#include "app/presets_command.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "app/batch.hpp"
#include "app/command_fixture.hpp"
#include "store/presets.hpp"

namespace selva {
namespace {

const std::filesystem::path shipped = SELVA_BUILD_PRESET_DIR;

struct Presets : CommandFixture {
    // Takes options by value, so the preset directory set here does not reach the caller's object.
    int batch(BatchOptions options) {
        options.presetDirectory = shipped;
        return capture([&](std::FILE* o, std::FILE* e) { return runBatch(options, o, e); });
    }
};

TEST_F(Presets, ListsEveryShippedPresetWithItsOneLineDescription) {
    const std::vector<Preset> presets = readPresets(shipped);
    // Adding or removing a shipped preset means changing this count.
    ASSERT_EQ(presets.size(), 5u);
    for (const Preset& preset : presets) {
        // Lower-case words joined by single hyphens, which is stricter than the index reader: that
        // also takes digits and underscores.
        EXPECT_TRUE(std::regex_match(preset.name, std::regex("[a-z]+(-[a-z]+)*"))) << preset.name;
        EXPECT_FALSE(preset.description.empty()) << preset.name;
        EXPECT_EQ(preset.description.find('\n'), std::string::npos) << preset.name;
        // The name column is at most 15 wide, so a listed line fits 80 columns.
        EXPECT_LE(preset.description.size(), 80u - 17u) << preset.name;
    }

    ASSERT_EQ(capture([](std::FILE* o, std::FILE* e) { return listPresets(shipped, o, e); }), 0);
    EXPECT_EQ(err, "");
    std::string expected;
    for (const Preset& preset : presets) {
        // Pads to 17, the longest name (doses-far-apart, 15) plus two spaces. The subtraction is
        // unsigned, so a name longer than 17 needs a wider column here.
        expected +=
            preset.name + std::string(17 - preset.name.size(), ' ') + preset.description + "\n";
    }
    EXPECT_EQ(out, expected);
}

// A key or header deep enough overflows the parser's stack. In a child process, so that a crash
// fails this case rather than the whole run.
TEST_F(Presets, ADeepIndexIsRefusedWithoutACrash) {
    // One x and 49,999 more after dots make a key of 50,000 parts.
    std::string parts = "x";
    for (int i = 1; i < 50'000; ++i) {
        parts += ".x";
    }
    const std::pair<std::string, const char*> cases[] = {
        {"[[preset]]\n" + parts + " = 1\n", "presets\\.toml:2:[0-9]+: a key of more than 64"},
        {"[[preset." + parts + "]]\n", "presets\\.toml:1:[0-9]+: a table header of more than"},
    };
    for (const auto& [text, message] : cases) {
        write(file("presets.toml"), text);
        // The real stderr is passed instead of capture's stream because EXPECT_EXIT matches what
        // the child prints there. A crash would end the child by a signal, not with status 1.
        EXPECT_EXIT(std::exit(listPresets(dir, stdout, stderr)), ::testing::ExitedWithCode(1),
                    message);
    }
}

// One run, one result: batch --preset presses F1 at the preset's moments, as the forms do,
// unless --regimen-at names others.
TEST_F(Presets, BatchPressesF1AtTheLessonsMomentsUnlessTheCommandLineNamesOthers) {
    BatchOptions options;
    options.script.seed = 7;
    options.script.until = 2500;
    options.preset = "full-course";
    ASSERT_EQ(batch(options), 0) << err;
    const std::string byItself = out;
    EXPECT_NE(byItself.find(" doses=1"), std::string::npos) << byItself;

    // Naming 2000 outright gives identical text, which shows that it is the preset's own moment.
    options.script.regimenAt = {2000};
    ASSERT_EQ(batch(options), 0) << err;
    EXPECT_EQ(out, byItself);

    // 2400 still falls before the end at 2500, so the dose is given, only later.
    options.script.regimenAt = {2400};
    ASSERT_EQ(batch(options), 0) << err;
    EXPECT_NE(out, byItself);

    options.preset.reset();
    options.params = (shipped / "full-course.dat").string();
    options.script.regimenAt = {};
    ASSERT_EQ(batch(options), 0) << err;
    EXPECT_NE(out.find(" doses=0"), std::string::npos) << "a file is no lesson: " << out;
}

// A tampered index: a name is a file's name in the presets directory, so only plain names are
// taken; the texts are shown with their control characters escaped, never sent raw.
TEST_F(Presets, ATamperedIndexIsRefusedOrShownEscaped) {
    // This file exists one level above the presets folder, so a refusal of ../outside cannot be
    // put down to a missing file.
    write(file("outside.dat"), "not a preset");
    // Column 8 is the opening quote of the value in name = "...". The doubled backslash puts a
    // TOML escape in the file; the parser makes it a nul, and the message has to escape it again.
    const std::pair<std::string, std::string> refused[] = {
        {"../outside",
         "presets.toml:2:8: preset name \"../outside\": only letters, digits, "
         "'-' and '_' make a preset's name"},
        {"a\\u0000b", "presets.toml:2:8: preset name \"a\\u0000b\""},
        {"", "presets.toml:2:8: preset name \"\""},
        {"full course", "presets.toml:2:8: preset name \"full course\""},
        {std::string(65, 'a'), "presets.toml:2:8: preset name \"aaaa"},
        {"caf\u00e9", "presets.toml:2:8: preset name \"caf\u00e9\""},
    };
    for (const auto& [name, message] : refused) {
        SCOPED_TRACE(name);
        std::filesystem::create_directories(file("presets"));
        write(file("presets/presets.toml"),
              "[[preset]]\nname = \"" + name + "\"\ndescription = \"d\"\n");
        EXPECT_EQ(
            capture([&](std::FILE* o, std::FILE* e) { return listPresets(file("presets"), o, e); }),
            1);
        EXPECT_NE(err.find(message), std::string::npos) << err;
        EXPECT_EQ(out, "");
        Parameters parameters;
        Colony colony;
        // One bad name refuses the whole index, so this throws in every case, including those
        // whose index does not list ../outside.
        EXPECT_THROW(
            static_cast<void>(loadPreset(file("presets"), "../outside", {}, parameters, colony)),
            PresetIndexError);
    }

    // U+009B is a control character above ASCII and must be escaped like the others. The single
    // name is 12 long and the description follows after two spaces, so the column width comes from
    // the longest name listed.
    write(file("presets/presets.toml"),
          "[[preset]]\nname = \"plain-name_2\"\n"
          "description = \"red \\u001B[31m, bell \\u0007, CSI \\u009B, nul \\u0000 end\"\n");
    ASSERT_EQ(
        capture([&](std::FILE* o, std::FILE* e) { return listPresets(file("presets"), o, e); }), 0)
        << err;
    EXPECT_EQ(out, "plain-name_2  red \\u001B[31m, bell \\u0007, CSI \\u009B, nul \\u0000 end\n");
}

TEST_F(Presets, BatchStartsFromThePresetAndSetsAfterIt) {
    BatchOptions options;
    options.script.seed = 7;
    options.script.until = 3000;
    options.script.regimenAt = {2000};
    // The runs share this dump path, so each dump is read before the next run starts.
    options.dump = file("dump.csv");

    options.preset = "full-course";
    ASSERT_EQ(batch(options), 0) << err;
    const std::string fullCourse = out + read(*options.dump);

    // The same values from a file give the same run.
    options.preset.reset();
    options.params = (shipped / "full-course.dat").string();
    ASSERT_EQ(batch(options), 0) << err;
    EXPECT_EQ(out + read(*options.dump), fullCourse);

    // The seeded-resistant preset with a sensitive seed is the full course again.
    options.params.reset();
    options.preset = "resistant-seed";
    ASSERT_EQ(batch(options), 0) << err;
    EXPECT_NE(out + read(*options.dump), fullCourse);
    // Assignments apply on top of the preset: putting seedGenome back to 2220 must remove the only
    // difference that shows in the run.
    options.set = {{"seedGenome", "2220"}};
    ASSERT_EQ(batch(options), 0) << err;
    EXPECT_EQ(out + read(*options.dump), fullCourse);

    options.set = {{"doseCount", "0"}};
    EXPECT_EQ(batch(options), 1);
    EXPECT_NE(err.find("doseCount"), std::string::npos) << err;

    options.set = {};
    options.preset = "no-such-preset";
    EXPECT_EQ(batch(options), 1);
    EXPECT_NE(err.find("unknown preset \"no-such-preset\""), std::string::npos) << err;
    // A terminal would take these bytes as a command to set its title, so the message has to show
    // them escaped.
    options.preset = "\x1B]0;title\x07";
    EXPECT_EQ(batch(options), 1);
    EXPECT_NE(err.find("unknown preset \"\\u001B]0;title\\u0007\""), std::string::npos) << err;
}

}  // namespace
}  // namespace selva
