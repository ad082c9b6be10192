/*
 * Drives runParams in its show and set forms and compares the status, the text and the bytes left
 * on disk with what is expected. The round-trip test feeds shown text back through set by way of
 * parseShown. Where whole files are compared after a set, the expected bytes come from
 * programExit, which loads, edits and saves without going through the command. Each capture
 * replaces out and err, so a test that needs earlier text copies it first.
 */
#include "app/params_command.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/command_fixture.hpp"
#include "model/parameter_names.hpp"
#include "store/param_file.hpp"

namespace selva {
namespace {

namespace fs = std::filesystem;

// The expected text in full: 15 single values, then two lines for each motility entry and three
// for each breeder and lifespan entry, which makes 15 + 6 + 9 + 9 = 39 lines.
const char* const defaultsShown =
    "seedPosition = 1340\n"
    "seedGenome = 2220\n"
    "peakLevel = 10000\n"
    "killLevelNormal = 9000\n"
    "killLevelResistant = 20000\n"
    "riseTicks = 300\n"
    "fallTicks = 500\n"
    "doseIntervalTicks = 700\n"
    "doseCount = 4\n"
    "stage1End = 20\n"
    "stage2End = 40\n"
    "stage3End = 60\n"
    "conjugationTicks = 20\n"
    "conjugationOdds = 2\n"
    "mutationOdds = 100\n"
    "motilityPool.1.low = 1\n"
    "motilityPool.1.name = \"Speedy\"\n"
    "motilityPool.2.low = 4\n"
    "motilityPool.2.name = \"Rambler\"\n"
    "motilityPool.3.low = 100\n"
    "motilityPool.3.name = \"Snail\"\n"
    "breederPool.1.low = 600\n"
    "breederPool.1.high = 800\n"
    "breederPool.1.name = \"Slow\"\n"
    "breederPool.2.low = 200\n"
    "breederPool.2.high = 300\n"
    "breederPool.2.name = \"Normal\"\n"
    "breederPool.3.low = 60\n"
    "breederPool.3.high = 100\n"
    "breederPool.3.name = \"Prolific\"\n"
    "lifespanPool.1.low = 700\n"
    "lifespanPool.1.high = 1000\n"
    "lifespanPool.1.name = \"Longevity\"\n"
    "lifespanPool.2.low = 400\n"
    "lifespanPool.2.high = 600\n"
    "lifespanPool.2.name = \"Three score and ten\"\n"
    "lifespanPool.3.low = 100\n"
    "lifespanPool.3.high = 250\n"
    "lifespanPool.3.name = \"Quickfader\"\n";

struct Params : CommandFixture {
    // Leaves action at its default, so it depends on show being that default. With no path there
    // is no file to read, and the defaults are printed.
    int show(std::optional<std::string> path) {
        ParamsOptions options;
        options.file = std::move(path);
        return capture([&](std::FILE* o, std::FILE* e) { return runParams(options, o, e); });
    }
    int set(const std::string& path, const Assignments& assignments) {
        ParamsOptions options;
        options.action = ParamsOptions::Action::set;
        options.file = path;
        options.set = assignments;
        return capture([&](std::FILE* o, std::FILE* e) { return runParams(options, o, e); });
    }

    // One start of the program with path as its param.dat, these edits made in its dialogs
    // (code page 437 names), then Exit: the file it leaves.
    static std::string programExit(const std::string& path, const Assignments& edits) {
        Parameters params;
        Colony colony = makeColony();
        ParameterFile file;
        openParameterFile(file, path);
        loadParameters(file, params, colony);
        for (const auto& [name, value] : edits) {
            // EXPECT rather than ASSERT, because ASSERT returns without a value and this function
            // has to return a string.
            EXPECT_EQ(setParameter(params, colony, name, value), std::nullopt) << name;
        }
        saveParameters(file, params, colony);
        // file is still in scope here, so this read depends on saveParameters having written
        // everything through by the time it returns.
        return read(path);
    }
};

// The lines of show as assignments, the strings unquoted (no control bytes in them).
Assignments parseShown(const std::string& shown) {
    Assignments result;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        // For "peakLevel = 12345" at is 9: the name is the first 9 characters and the value starts
        // at 12, past the three of the separator. A line without the separator is not handled.
        const auto at = line.find(" = ");
        std::string value = line.substr(at + 3);
        if (value.front() == '"') {
            std::string unquoted;
            for (std::size_t i = 1; i + 1 < value.size(); ++i) {
                if (value[i] == '\\') {
                    ++i;
                }
                unquoted += value[i];
            }
            value = unquoted;
        }
        result.emplace_back(line.substr(0, at), value);
    }
    return result;
}

TEST_F(Params, ShowsTheDefaultsWithoutAFileAndForAnEmptyOne) {
    ASSERT_EQ(show(std::nullopt), 0) << err;
    EXPECT_EQ(out, defaultsShown);
    EXPECT_EQ(err, "");
    write(file("empty.dat"), "");
    ASSERT_EQ(show(file("empty.dat")), 0) << err;
    EXPECT_EQ(out, defaultsShown);
}

TEST_F(Params, ShowsNamesAsTomlStringsInUtf8) {
    struct Case {
        std::string stored;  // code page 437
        const char* shown;
    };
    // In code page 437 the byte 0x82 is é, 0xE9 is Θ and 0xEA is Ω. The literal with \x01 is split
    // in two because the hex escape would otherwise take the b after it as another digit.
    const Case cases[] = {
        {"Caf\x82 \xE9\xEA", "\"Caf\u00E9 \u0398\u03A9\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"a\x01"
         "b\x7F",
         "\"a\\u0001b\\u007F\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        Parameters params;
        Colony colony = makeColony();
        applyDefaults(params, colony);
        // Index 1 appears as breederPool.2, since the shown names count from 1.
        params.breederPool[1].name = makeName(c.stored);
        {
            // The block ends the life of f before show opens the same path.
            ParameterFile f;
            openParameterFile(f, file("names.dat"));
            saveParameters(f, params, colony);
        }
        ASSERT_EQ(show(file("names.dat")), 0) << err;
        const std::string line = std::string("breederPool.2.name = ") + c.shown + "\n";
        // The newline in front ties the match to the start of a line; it can be there because the
        // breeder lines never come first.
        EXPECT_NE(out.find("\n" + line), std::string::npos) << out;
    }
}

TEST_F(Params, ShowsAFileThatARunRefusesAndSaysWhy) {
    // Zeros are content, unlike an empty file, so they are shown in place of the defaults. The
    // status stays 0 although the error stream carries the refusal.
    write(file("zero.dat"), std::string(408, '\0'));
    ASSERT_EQ(show(file("zero.dat")), 0);
    // rfind from position 0 can match only at the start, so this is a test of the prefix.
    EXPECT_EQ(out.rfind("seedPosition = 0\nseedGenome = 0\npeakLevel = 0\n", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 39);
    EXPECT_EQ(err, "selvagorium: " + file("zero.dat") +
                       ": a run refuses these parameters: motilityPool.1.low is 0; it must be "
                       "at least 1\n");

    // A named file that is missing is an error for show, which must not create it; set does create
    // one.
    EXPECT_EQ(show(file("none.dat")), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "selvagorium: " + file("none.dat") + ": No such file or directory\n");
    EXPECT_FALSE(fs::exists(file("none.dat")));
}

TEST_F(Params, SetThenShowGivesTheValuesBack) {
    // The motility name takes in two letters outside ASCII, quotes and a backslash, so it passes
    // through both the character conversion and the escaping. The lifespan name is exactly twenty
    // characters long, and 32767 is the largest signed 16-bit value.
    const Assignments edits = {
        {"seedPosition", "4980"},
        {"seedGenome", "3331"},
        {"peakLevel", "12345"},
        {"stage3End", "32767"},
        {"breederPool.3.high", "101"},
        {"motilityPool.1.name", "Caf\u00E9 \"\u0398\"\\"},
        {"lifespanPool.3.name", "twenty characters!!!"},
    };
    ASSERT_EQ(set(file("a.dat"), edits), 0) << err;
    EXPECT_EQ(out + err, "");
    ASSERT_EQ(show(file("a.dat")), 0) << err;
    const std::string shown = out;
    // The added newline lets the first line, seedPosition, match a pattern that begins with one.
    const std::string lines = "\n" + shown;
    for (const char* line : {"\nseedPosition = 4980\n", "\nstage3End = 32767\n",
                             "\nmotilityPool.1.name = \"Caf\u00E9 \\\"\u0398\\\"\\\\\"\n",
                             "\nlifespanPool.3.name = \"twenty characters!!!\"\n"}) {
        EXPECT_NE(lines.find(line), std::string::npos) << line << " in\n" << shown;
    }
    // Every line of show, pasted back as assignments, gives the same values.
    ASSERT_EQ(set(file("b.dat"), parseShown(shown)), 0) << err;
    ASSERT_EQ(show(file("b.dat")), 0) << err;
    EXPECT_EQ(out, shown);
}

TEST_F(Params, SetWritesWhatTheProgramsExitWrites) {
    // The unused fields of the records carry what loading left: on a fresh file zeros, on a
    // saved one record 17's second value (the mutation odds as the file held them).
    Parameters params;
    Colony colony = makeColony();
    applyDefaults(params, colony);
    // 37 differs from the default 100 and from the 50 that a case below sets, so an old value
    // carried in an unused field can be told from both.
    params.mutationOdds = 37;
    params.breederPool[0].name = makeName("Old");
    {
        ParameterFile f;
        openParameterFile(f, file("base.dat"));
        saveParameters(f, params, colony);
    }
    const std::string saved = read(file("base.dat"));
    struct Case {
        const char* what;
        std::optional<std::string> before;  // nothing: the file is missing
        Assignments cli;                    // names in UTF-8
        Assignments dialogs;                // the same in code page 437
    };
    // The first case sets peakLevel to its default: set must still write a complete file, the same
    // as an exit with no edits. The edited name shows why there are two lists, as é is two bytes
    // in UTF-8 and the single byte 0x82 in code page 437.
    const Case cases[] = {
        {"missing, no change", std::nullopt, {{"peakLevel", "10000"}}, {}},
        {"missing, edited",
         std::nullopt,
         {{"seedPosition", "101"}, {"breederPool.1.name", "N\u00E9"}},
         {{"seedPosition", "101"}, {"breederPool.1.name", "N\x82"}}},
        {"empty", "", {{"doseCount", "9"}}, {{"doseCount", "9"}}},
        {"saved", saved, {{"mutationOdds", "50"}}, {{"mutationOdds", "50"}}},
        {"saved, with bytes after record 17",
         saved + "tail bytes",
         {{"riseTicks", "1"}},
         {{"riseTicks", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, so that a case without a before value really starts
        // with no file. Removing a missing file is not an error.
        fs::remove(file("cli.dat"));
        fs::remove(file("program.dat"));
        // An empty string is still a value here and makes a file of no bytes, which is a different
        // case from no file.
        if (c.before) {
            write(file("cli.dat"), *c.before);
            write(file("program.dat"), *c.before);
        }
        ASSERT_EQ(set(file("cli.dat"), c.cli), 0) << err;
        const std::string want = programExit(file("program.dat"), c.dialogs);
        EXPECT_EQ(read(file("cli.dat")), want);
    }
}

TEST_F(Params, RefusalsLeaveTheFileAsItWas) {
    struct Case {
        Assignments set;
        const char* message;
    };
    // Three cases pair a valid peakLevel with the refused value, to catch a set that writes part
    // of its list. U+263A does have a code in page 437, but it is 1, a control character, while
    // U+2603 has none; a lone 0xC3 is the first half of a two-byte UTF-8 sequence. In the stage
    // case 60 is not above 60, so equal ends are refused too.
    const Case cases[] = {
        {{{"peakLevel", "5"}, {"dosecount", "2"}},
         "selvagorium: unknown parameter \"dosecount\"; did you mean doseCount?\n"},
        {{{"riseTicks", "0"}}, "selvagorium: riseTicks=0: riseTicks must be a whole number from 1"},
        {{{"motilityPool.2.name", "a\u263Ab"}},
         "selvagorium: motilityPool.2.name: a variant's name cannot hold control characters"},
        {{{"motilityPool.2.name", "\u2603"}}, "the character \"\u2603\" (U+2603) has no code"},
        {{{"motilityPool.2.name", "\xC3"}}, "motilityPool.2.name=\xC3: the value is not UTF-8"},
        {{{"stage2End", "60"}, {"peakLevel", "5"}},
         " with stage2End=60, peakLevel=5: stage3End is 60; it must be above stage2End (60)\n"},
        {{{"peakLevel", "5"}, {"birthsLimit", "5000"}},
         "selvagorium: birthsLimit: param.dat does not keep it; give it to a run (batch --set "
         "birthsLimit=5000"},
    };
    const std::string saved = programExit(file("saved.dat"), {{"doseCount", "2"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(set(file("saved.dat"), c.set), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(read(file("saved.dat")), saved);
        // The same edits on a missing file must fail as well, without leaving a new file behind.
        EXPECT_EQ(set(file("none.dat"), c.set), 1);
        EXPECT_FALSE(fs::exists(file("none.dat")));
    }
}

TEST_F(Params, AFileThatCannotBeReadOrWrittenIsNamed) {
    // set can create a file but not the folders above it.
    EXPECT_EQ(set(file("no/such/dir.dat"), {{"peakLevel", "5"}}), 1);
    EXPECT_EQ(err, "selvagorium: " + file("no/such/dir.dat") + ": No such file or directory\n");
    EXPECT_EQ(set(dir.string(), {{"peakLevel", "5"}}), 1);
    EXPECT_NE(err.find(dir.string() + ": Is a directory"), std::string::npos) << err;
}

}  // namespace
}  // namespace selva
