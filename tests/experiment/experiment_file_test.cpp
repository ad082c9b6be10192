/*
 * Feeds experiment texts to parseExperiment and checks the Experiment that comes back, or the
 * exact place and wording of the refusal. Most cases work on strings alone, with a made-up path
 * that serves only to name the file in messages and to resolve the parameter file beside it.
 * Inputs deep enough to threaten the stack are parsed in child processes. The last tests go
 * through readExperiment with real files in a temporary directory, where failures to read arrive
 * as FileError rather than ExperimentError.
 */
#include "experiment/experiment_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "io/file_error.hpp"
#include "model/parameter_text.hpp"

namespace selva {
namespace {

namespace fs = std::filesystem;

using Values = std::vector<std::string>;

// One text that uses each spelling of a parameter name: bare, quoted as a whole, dotted, and split
// between a table header and a key. They must all come out as the same flat dotted name.
TEST(ExperimentFile, AFullFileGivesTheExperiment) {
    const std::string text = R"(params = "base.dat"
[set]
mutationOdds = 50
"motilityPool.1.low" = 2
breederPool.2.name = "Quick"
[set.lifespanPool.3]
high = 900
[vary]
peakLevel = [20000, 5000, 10000]
doseCount = { from = 1, to = 4 }
motilityPool.2.low = { from = 9, to = 2, step = -3 }
"breederPool.1.name" = ["A", "B"]
[vary.riseTicks]
from = 10
to = 30
step = 10
[run]
replicates = 20
seed = 9223372036854775807
until = 6000
regimen_at = [3000, 1500]
interval = 25
stop_when_extinct = false
series = false
series_parameters = true
)";
    // The directory exp need not exist: the path is only text to the parser, and its directory
    // part is put before the parameter file's name.
    const Experiment e = parseExperiment(text, "exp/sweep.toml");
    EXPECT_EQ(e.text, text);
    EXPECT_EQ(e.params, "exp/base.dat");
    // Whole numbers come back as decimal text, so numbers and names share one type of value. The
    // nested [set.lifespanPool.3] table adds its entry after those of [set] itself.
    const std::vector<std::pair<std::string, std::string>> set = {
        {"mutationOdds", "50"},
        {"motilityPool.1.low", "2"},
        {"breederPool.2.name", "Quick"},
        {"lifespanPool.3.high", "900"},
    };
    EXPECT_EQ(e.set, set) << "in the file's order";
    // The loop below indexes axes by the size of e.vary, so a wrong size has to end the test
    // before it reads past the array.
    ASSERT_EQ(e.vary.size(), 5u);
    // Axes are sorted by name, though the file starts with peakLevel, but the values of a list
    // keep the order written: 20000, 5000, 10000. A range includes its end when a step lands on
    // it, as 10 to 30 by 10 does, and otherwise stops short: 9 to 2 by -3 gives 9, 6, 3, because
    // the next value, 0, is past 2. Without a step, doseCount counts up by 1.
    const std::pair<const char*, Values> axes[] = {
        {"breederPool.1.name", {"A", "B"}},      {"doseCount", {"1", "2", "3", "4"}},
        {"motilityPool.2.low", {"9", "6", "3"}}, {"peakLevel", {"20000", "5000", "10000"}},
        {"riseTicks", {"10", "20", "30"}},
    };
    for (std::size_t i = 0; i < e.vary.size(); ++i) {
        EXPECT_EQ(e.vary[i].name, axes[i].first) << "axes by name";
        EXPECT_EQ(e.vary[i].values, axes[i].second) << axes[i].first;
    }
    EXPECT_EQ(e.replicates, 20);
    // The largest seed a file can give, since a TOML integer is a signed 64-bit number. The table
    // of refusals below names the same upper limit.
    EXPECT_EQ(e.seed, 9223372036854775807u);
    EXPECT_EQ(e.until, 6000);
    // The ticks keep the file's order, here a later one first; they are not sorted.
    EXPECT_EQ(e.regimenAt, (std::vector<std::int32_t>{3000, 1500}));
    EXPECT_EQ(e.interval, 25);
    EXPECT_FALSE(e.stopWhenExtinct);
    EXPECT_FALSE(e.series);
    EXPECT_TRUE(e.seriesParameters);
}

TEST(ExperimentFile, NamesAreHeldInCodePage437AsTheCommandLineHoldsThem) {
    // Twenty characters in 24 bytes of UTF-8: the limit counts characters.
    const std::string longest = "R\u00E9sistant \u00E0 l'h\u00E9lice";
    const Experiment e =
        parseExperiment("[set]\nmotilityPool.1.name = \"" + longest +
                            "\"\n[vary]\nbreederPool.1.name = [\"R\u00E9sistant\", "
                            "\"\u0398\u2502\", \"Resistant\"]\n",
                        "x.toml");
    // The same names go through the command line's own conversion, which rewrites them in place.
    // Comparing against its result, not against bytes spelled out here, ties the two ways of
    // entering a name together.
    Assignments typed = {{"motilityPool.1.name", longest},
                         {"breederPool.1.name", "R\u00E9sistant"},
                         {"breederPool.1.name", "\u0398\u2502"}};
    // An empty result means that no name was refused; the comparisons below make sense only then.
    ASSERT_EQ(namesToCodePage437(typed), std::nullopt);
    ASSERT_EQ(e.set.size(), 1u);
    EXPECT_EQ(e.set[0].second, typed[0].second);
    // One byte for each character after conversion, so a name at the limit of 20 characters fills
    // exactly 20 bytes. In UTF-8 each accented letter takes two.
    EXPECT_EQ(e.set[0].second.size(), 20u);
    ASSERT_EQ(e.vary.size(), 1u);
    EXPECT_EQ(e.vary[0].values, (Values{typed[1].second, typed[2].second, "Resistant"}));
    // One name is also checked against a literal byte, in case both conversions went wrong in the
    // same way: 0x82 is the accented e in code page 437. The escape ends at the s, which is not a
    // hexadecimal digit.
    EXPECT_EQ(e.vary[0].values[0], "R\x82sistant");
}

TEST(ExperimentFile, WhatIsLeftOutTakesItsDefault) {
    // The smallest useful file: a list of one value is a valid axis.
    const Experiment e = parseExperiment("[vary]\npeakLevel = [1]\n", "sweep.toml");
    EXPECT_EQ(e.params, std::nullopt);
    EXPECT_TRUE(e.set.empty());
    EXPECT_EQ(e.replicates, 1);
    // The seed and the horizon stay empty rather than taking a number, so a caller can tell that
    // the file did not give them.
    EXPECT_EQ(e.seed, std::nullopt);
    EXPECT_EQ(e.until, std::nullopt);
    EXPECT_TRUE(e.regimenAt.empty());
    EXPECT_EQ(e.interval, 5);
    EXPECT_TRUE(e.stopWhenExtinct);
}

// Points, [set] and [vary] may stand in one file. A point may give a parameter that [set] also
// gives, as with doseCount here, but not one that [vary] holds; the table of refusals below covers
// that.
TEST(ExperimentFile, NamedPointsKeepTheirOrderLabelsAndValues) {
    const Experiment e = parseExperiment(R"([set]
doseCount = 4
[[point]]
label = "short course"
doseCount = 2
doseIntervalTicks = 500
[[point]]
peakLevel = 20000
motilityPool.1.name = "Fast"
[[point]]
label = "control"
[vary]
mutationOdds = [10, 40]
)",
                                         "x.toml");
    ASSERT_EQ(e.points.size(), 3u);
    EXPECT_EQ(e.points[0].label, "short course");
    EXPECT_EQ(e.points[0].set, (std::vector<std::pair<std::string, std::string>>{
                                   {"doseCount", "2"}, {"doseIntervalTicks", "500"}}));
    // A missing label comes back as an empty string. That cannot be confused with a label from the
    // file, because an empty label is refused.
    EXPECT_EQ(e.points[1].label, "");
    EXPECT_EQ(e.points[1].set, (std::vector<std::pair<std::string, std::string>>{
                                   {"peakLevel", "20000"}, {"motilityPool.1.name", "Fast"}}));
    EXPECT_EQ(e.points[2].label, "control");
    // A point that sets nothing is kept, so a control with the shared values can be written as a
    // label alone.
    EXPECT_TRUE(e.points[2].set.empty());
    // The point's doseCount of 2 leaves the shared 4 as it was: the parser keeps both and does not
    // merge them.
    EXPECT_EQ(e.set, (std::vector<std::pair<std::string, std::string>>{{"doseCount", "4"}}));
    ASSERT_EQ(e.vary.size(), 1u);
}

// None of these files exist, so the name is worked out from the text alone. It is joined to the
// experiment's directory without being tidied, which keeps the ".." in exp/../base.dat, and an
// absolute name is taken as it stands.
TEST(ExperimentFile, TheParameterFileIsFoundBesideTheExperiment) {
    const struct {
        const char* path;
        const char* params;
        const char* resolved;
    } cases[] = {
        {"sweep.toml", "base.dat", "base.dat"},
        {"exp/sweep.toml", "../base.dat", "exp/../base.dat"},
        {"/srv/exp/sweep.toml", "lessons/base.dat", "/srv/exp/lessons/base.dat"},
        {"exp/sweep.toml", "/data/base.dat", "/data/base.dat"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("params = \"") + c.params + "\"\n";
        EXPECT_EQ(parseExperiment(text, c.path).params, c.resolved) << c.path << " " << c.params;
    }
}

// Each text has an offending spot and the start of the message that must name it, as
// file:line:column with both numbers counted from 1. A conflict between two entries also names the
// place of the first.
TEST(ExperimentFile, ABadFileIsRefusedAtTheOffendingPlace) {
    struct Case {
        const char* text;
        const char* message;  // how it starts
    };
    // Where a column points depends on how the name is spelled. A dotted key is reported at its
    // last part: in breederPool.4.low, low starts at column 15. A quoted key is reported at its
    // opening quote, column 1. A bad value is reported at the value, and inside a list at the
    // item: in peakLevel = [5000, 6000, 5000] the repeated 5000 is at column 26 and its first use
    // at column 14. Changing the spacing or quoting in a row therefore changes the numbers
    // expected.
    const Case cases[] = {
        // TOML itself
        {"[set]\npeakLevel = \n", "x.toml:2:"},
        {"[set]\npeakLevel = 1\npeakLevel = 2\n", "x.toml:3:"},
        // names
        {"[set]\npeakLevl = 1\n",
         "x.toml:2:1: unknown parameter \"peakLevl\"; did you mean peakLevel?"},
        {"[vary]\nbreederPool.4.low = [1]\n",
         "x.toml:2:15: unknown parameter \"breederPool.4.low\"; did you mean breederPool.1.low"},
        {"[set]\n\"motilityPool.1.low\" = 2\nmotilityPool.1.low = 3\n",
         "x.toml:3:16: motilityPool.1.low: given twice, first at 2:1"},
        {"[set]\npeakLevel = 5000\n[vary]\npeakLevel = [1, 2]\n",
         "x.toml:4:1: peakLevel: set at 2:1 and varied here; a parameter is either set or varied"},
        {"[vary]\n\"motilityPool.1.low\" = [1, 2]\n[set.motilityPool.1]\nlow = 2\n",
         "x.toml:4:1: motilityPool.1.low: varied at 2:1 and set here"},
        {"peakLevel = 5\n", "x.toml:1:1: peakLevel: a parameter goes in [set] or [vary]"},
        // values
        {"[set]\npeakLevel = 2.5\n",
         "x.toml:2:13: peakLevel = 2.5: expected a whole number from 1 to 32767, not a "
         "floating-point number"},
        {"[set]\npeakLevel = \"5000\"\n",
         "x.toml:2:13: peakLevel = \"5000\": expected a whole "
         "number from 1 to 32767, not a string"},
        {"[set]\ndoseCount = true\n", "x.toml:2:13: doseCount = true: expected a whole number"},
        {"[set]\npeakLevel = 0\n",
         "x.toml:2:13: peakLevel = 0: must be a whole number from 1 to 32767"},
        {"[set]\nbreederPool.1.low = 32767\n",
         "x.toml:2:21: breederPool.1.low = 32767: must be a "
         "whole number from 1 to 32766"},
        {"[set]\nmotilityPool.1.name = \"twenty-one characters\"\n",
         "x.toml:2:23: motilityPool.1.name = \"twenty-one characters\": a variant's name has at "
         "most 20 characters"},
        {"[set]\nmotilityPool.1.name = \"5\u20AC\"\n",
         "x.toml:2:23: motilityPool.1.name = \"5\u20AC\": the character \"\u20AC\" (U+20AC) has no "
         "code page 437 code"},
        // An accent typed as a combining mark has no code; the letter with its accent has one.
        {"[vary]\nbreederPool.1.name = [\"A\", \"e\u0301\"]\n",
         "x.toml:2:28: breederPool.1.name = \"e\u0301\": the character \"\u0301\" (U+0301) has no "
         "code page 437 code"},
        {"[set]\nmotilityPool.1.name = \"R\u00E9sistant \u00E0 la dose 12\"\n",
         "x.toml:2:23: motilityPool.1.name = \"R\u00E9sistant \u00E0 la dose 12\": a variant's "
         "name "
         "has at most 20 characters"},
        {"[set]\nmotilityPool.1.name = \"a\\tb\"\n",
         "x.toml:2:23: motilityPool.1.name = \"a\\tb\": "
         "a variant's name cannot hold control characters"},
        {"[set]\nmotilityPool.1.name = \"a\u263Ab\"\n",
         "x.toml:2:23: motilityPool.1.name = \"a\u263Ab\": "
         "a variant's name cannot hold control characters"},
        {"[set]\nmotilityPool.1.name = 5\n",
         "x.toml:2:23: motilityPool.1.name = 5: expected a variant's name as a string, not a "
         "whole number"},
        {"[set]\npeakLevel = [1, 2]\n",
         "x.toml:2:13: peakLevel: [set] takes one value; lists and ranges go in [vary]"},
        {"[set]\npeakLevel = { from = 1, to = 2 }\n", "x.toml:2:13: peakLevel: [set] takes one"},
        // lists and ranges
        {"[vary]\npeakLevel = 5000\n",
         "x.toml:2:13: peakLevel = 5000: expected a list [A, B, ...] or a range { from = A, to = "
         "B, step = C }, not a whole number"},
        {"[vary]\npeakLevel = []\n", "x.toml:2:13: peakLevel: an empty list"},
        {"[vary]\npeakLevel = [5000, 0]\n", "x.toml:2:20: peakLevel = 0: must be a whole number"},
        {"[vary]\npeakLevel = [5000, 6000, 5000]\n",
         "x.toml:2:26: peakLevel = 5000: listed twice, first at 2:14"},
        {"[vary]\ndoseCount = { from = 5, to = 1 }\n",
         "x.toml:2:13: doseCount: the range from 5 to 1 step 1 is an empty list"},
        {"[vary]\ndoseCount = { from = 1, to = 5, step = -1 }\n",
         "x.toml:2:13: doseCount: the range from 1 to 5 step -1 is an empty list"},
        {"[vary]\ndoseCount = { from = 1, to = 5, step = 0 }\n",
         "x.toml:2:40: doseCount step = 0: a step cannot be 0"},
        {"[vary]\ndoseCount = { from = 1 }\n", "x.toml:2:13: doseCount: a range needs to"},
        {"[vary]\ndoseCount = { from = 1, to = 3, by = 1 }\n",
         "x.toml:2:33: unknown key \"by\" in the range of doseCount; a range takes from, to and "
         "step"},
        {"[vary]\ndoseCount = { from = 0, to = 3 }\n",
         "x.toml:2:22: doseCount from = 0: must be a whole number from 1 to 32767"},
        {"[vary]\ndoseCount = { from = 1, to = 3.0 }\n",
         "x.toml:2:30: doseCount to = 3.0: expected a whole number from 1 to 32767, not a "
         "floating-point number"},
        {"[vary]\nmotilityPool.1.name = { from = 1, to = 2 }\n",
         "x.toml:2:23: motilityPool.1.name: a name cannot be varied over a range"},
        // [run]
        {"[run]\nreplicates = 0\n",
         "x.toml:2:14: replicates = 0: must be a whole number from 1 to 1000000"},
        {"[run]\nseed = -1\n",
         "x.toml:2:8: seed = -1: must be a whole number from 0 to 9223372036854775807"},
        {"[run]\nuntil = 2147483648\n",
         "x.toml:2:9: until = 2147483648: must be a whole number "
         "from 0 to 2147483647"},
        {"[run]\nregimen_at = [1500, -1]\n", "x.toml:2:21: regimen_at = -1: must be a whole"},
        {"[run]\nregimen_at = 1500\n",
         "x.toml:2:14: regimen_at = 1500: expected a list of ticks, not a whole number"},
        {"[run]\ninterval = 0\n",
         "x.toml:2:12: interval = 0: must be a whole number from 1 to 32767"},
        {"[run]\nstop_when_extinct = 1\n",
         "x.toml:2:21: stop_when_extinct = 1: expected true or false, not a whole number"},
        {"[run]\nseries_parameters = \"yes\"\n",
         "x.toml:2:21: series_parameters = \"yes\": expected true or false, not a string"},
        {"[run]\nseeds = 1\n", "x.toml:2:1: unknown key \"seeds\" in [run]; did you mean seed?"},
        {"[run]\n\"seed\" = 1\n\"seed\" = 2\n",
         "x.toml:3:1: key \"seed\" redefines a key or table defined before"},
        // named points
        {"[[point]]\nlabel = \"a\"\ndoseInterval = 5\n",
         "x.toml:3:1: unknown parameter \"doseInterval\"; did you mean doseIntervalTicks"},
        {"[[point]]\nlabel = \"a\"\n[[point]]\nlabel = \"b\"\n[[point]]\nlabel = \"a\"\n",
         "x.toml:6:9: label = \"a\": given twice, first at 2:9"},
        {"[vary]\npeakLevel = [1, 2]\n[[point]]\nlabel = \"a\"\npeakLevel = 5\n",
         "x.toml:5:1: peakLevel: varied at 2:1 and set by a point here"},
        {"[[point]]\npeakLevel = 5\n[vary]\nmotilityPool.1.low = [1, 2]\n[[point]]\n"
         "motilityPool.1.low = 3\n",
         "x.toml:6:16: motilityPool.1.low: varied at 4:16 and set by a point here"},
        {"[[point]]\nlable = \"a\"\n",
         "x.toml:2:1: unknown key \"lable\" in [[point]]; did you mean label?"},
        {"[[point]]\nlabel = 5\n", "x.toml:2:9: label = 5: expected a string, not a whole"},
        {"[[point]]\nlabel = \"\"\n", "x.toml:2:9: label = \"\": a label is text on one line"},
        {"[[point]]\nlabel = \"a\\nb\"\n", "x.toml:2:9: label = \"a\\nb\": a label is text"},
        {"[[point]]\nlabel = \"a\xC2\x9B"
         "2J\"\n",
         "x.toml:2:9: label = \"a\\u009B2J\": a label cannot hold U+009B, a control character"},
        {"[[point]]\nlabel = \"a\\u0085b\"\n",
         "x.toml:2:9: label = \"a\\u0085b\": a label cannot hold U+0085, a control character"},
        {"[[point]]\nlabel = \"a\\u2028b\"\n",
         "x.toml:2:9: label = \"a\\u2028b\": a label cannot hold U+2028, a line or paragraph"},
        {"[[point]]\nlabel = \"ab\xE2\x80\xA9\"\n",
         "x.toml:2:9: label = \"ab\\u2029\": a label cannot hold U+2029, a line or paragraph"},
        {"[[point]]\nlabel = \"a\xE2\x80\xAE"
         "b\"\n",
         "x.toml:2:9: label = \"a\\u202Eb\": a label cannot hold U+202E, a direction control"},
        {"[[point]]\nlabel = \"\\u2067a\"\n",
         "x.toml:2:9: label = \"\\u2067a\": a label cannot hold U+2067, a direction control"},
        {"[[point]]\npeakLevel = [1, 2]\n",
         "x.toml:2:13: peakLevel: a [[point]] takes one value; lists and ranges go in [vary]"},
        {"[[point]]\npeakLevel = 0\n", "x.toml:2:13: peakLevel = 0: must be a whole number"},
        {"[[point]]\n\"peakLevel\" = 1\npeakLevel = 2\n", "x.toml:3:"},
        {"[point]\npeakLevel = 1\n", "x.toml:1:1: point: expected [[point]] tables, not a table"},
        {"point = [1]\n", "x.toml:1:9: point: expected [[point]] tables, not a list"},
        // the top level
        {"[vray]\n", "x.toml:1:2: unknown table [vray]; did you mean vary?"},
        {"param = \"a\"\n", "x.toml:1:1: unknown key \"param\"; did you mean params?"},
        {"xyz = 1\n", "x.toml:1:1: unknown key \"xyz\""},
        {"set = 5\n", "x.toml:1:7: set = 5: expected a table [set], not a whole number"},
        {"[[run]]\n", "x.toml:1:1: run: expected a table [run], not a list"},
        {"params = 5\n", "x.toml:1:10: params = 5: expected a parameter file's name"},
        {"params = \"\"\n", "x.toml:1:10: params = \"\": expected a parameter file's name"},
    };
    for (const Case& c : cases) {
        try {
            parseExperiment(c.text, "x.toml");
            // Reached only when the text is accepted. The failure is not fatal, so the remaining
            // rows still run and one pass shows every row that is wrong.
            ADD_FAILURE() << "accepted:\n" << c.text;
        } catch (const ExperimentError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for a prefix. Rows may leave off the end of a long message, but file, line and
            // column are always compared.
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << "gave: " << message;
        }
    }
}

// The list is opened on the last line and never closed. The whole message is compared here, not
// just its start, so the wording of the TOML parser's own description is fixed as well; a parser
// that words it differently will fail this test.
TEST(ExperimentFile, ASyntaxErrorGivesTomlsDescription) {
    try {
        parseExperiment("[run]\nseed = 42\nuntil = [\n", "x.toml");
        FAIL() << "accepted";
    } catch (const ExperimentError& error) {
        EXPECT_STREQ(error.what(),
                     "x.toml:3:11: Error while parsing array: encountered end-of-file");
    }
}

// A key or header deep enough overflows the parser's stack: the reader must refuse it first.
// Each runs in a child process, so that a crash fails the case rather than the whole run.
TEST(ExperimentFile, ADeepKeyOrHeaderIsRefusedWithoutACrash) {
    // Builds x.x.x and so on with 50,000 parts, which is 99,999 characters and far beyond the 64
    // parts that the refusal mentions.
    std::string parts = "x";
    for (int i = 1; i < 50'000; ++i) {
        parts += ".x";
    }
    const std::pair<std::string, const char*> cases[] = {
        {"[vary]\n" + parts + " = [1]\n", "^deep\\.toml:2:[0-9]+: a key of more than 64 parts"},
        {"[vary." + parts + "]\na = [1]\n", "^deep\\.toml:1:[0-9]+: a table header of more than"},
        {"[set]\na = " + std::string(50'000, '[') + "\n",
         "^deep\\.toml:2:[0-9]+: nested more than"},
    };
    for (const auto& [text, message] : cases) {
        // The child must exit by itself with status 1 and print a matching message. Accepting the
        // text exits with 0, and a stack overflow ends the child by a signal, so both fail the
        // case without stopping the loop.
        EXPECT_EXIT(
            {
                try {
                    parseExperiment(text, "deep.toml");
                } catch (const ExperimentError& error) {
                    // The message goes to standard error because that is the stream EXPECT_EXIT
                    // matches against.
                    std::fputs(error.what(), stderr);
                    std::exit(1);
                }
                std::exit(0);
            },
            testing::ExitedWithCode(1), message)
            << text.substr(0, 40);
    }
}

// Gives each test a directory of its own, made before the test body and removed with everything in
// it afterwards, even when an assertion ends the test early.
struct ExperimentOnDisk : testing::Test {
    fs::path dir;

    ExperimentOnDisk() {
        // A writable array, not a pointer to a literal, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/selva-experiment-XXXXXX";
        dir = mkdtemp(pattern);
    }
    ~ExperimentOnDisk() override { fs::remove_all(dir); }
};

TEST_F(ExperimentOnDisk, AFileIsReadWhole) {
    const std::string text = "params = \"base.dat\"\n[vary]\npeakLevel = [1, 2]\n";
    const fs::path path = dir / "sweep.toml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is read back. Binary mode keeps the bytes as given for the comparison of e.text.
    std::ofstream(path, std::ios::binary) << text;
    const Experiment e = readExperiment(path.string());
    EXPECT_EQ(e.text, text);
    // The parameter file is never created: reading an experiment resolves its name but does not
    // need the file to be there.
    EXPECT_EQ(e.params, (dir / "base.dat").string());
    ASSERT_EQ(e.vary.size(), 1u);
}

// Three paths that cannot be read as an experiment: nothing there, a directory and a FIFO. The
// first two are recognised by the errno value the exception carries, the last by its message.
TEST_F(ExperimentOnDisk, WhatIsNotARegularFileIsRefused) {
    const fs::path missing = dir / "missing.toml";
    try {
        readExperiment(missing.string());
        // Not fatal, so the directory and the FIFO are still tried if this case fails.
        ADD_FAILURE() << "missing file accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), missing.string());
        EXPECT_EQ(error.error(), ENOENT);
    }
    try {
        readExperiment(dir.string());
        ADD_FAILURE() << "directory accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.error(), EISDIR);
    }
    // Opening a FIFO with no writer would hang this test.
    const fs::path fifo = dir / "fifo.toml";
    // Fatal if it fails: without the FIFO the read below would only repeat the case of the missing
    // file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    try {
        readExperiment(fifo.string());
        ADD_FAILURE() << "FIFO accepted";
    } catch (const FileError& error) {
        // The complete text is compared, path included, since this refusal is about the kind of
        // file and not a failed system call.
        EXPECT_EQ(std::string(error.what()), fifo.string() + ": not a regular file");
    }
}

}  // namespace
}  // namespace selva
