/*
 * Checks the analysis form that follows a run: how counts become percentages, the text it shows
 * for different endings, and what its OK button does to the colony. The share tests call
 * geneShares directly with a table of counts. The form tests share a fixture holding a program, a
 * memory terminal and a desktop: endRun() writes the colony and counters, the test adds further
 * state and keys, and showing the form modally then reads the keys. The text is compared
 * afterwards with regions of the terminal's screen.
 */
#include "ui/forms/result.hpp"

#include <gtest/gtest.h>

#include "support/memory_terminal.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/form_check.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// GeneShares. Without it a failed comparison would print the value's raw bytes.
void PrintTo(const GeneShares& s, std::ostream* os) {
    for (const auto& gene : {s.lifespan, s.breeder, s.motility}) {
        *os << gene[0] << "/" << gene[1] << "/" << gene[2] << " ";
    }
    *os << "yes " << s.resistant << " no " << s.notResistant;
}

}  // namespace selva

namespace selva::testing {
namespace {

using Lines = std::vector<std::string>;
using Code = KeyPress::Code;

struct SharesCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* what;
    int alive;
    Census counts;
    GeneShares expected;
};

// Fills in the parts of a census that the shares depend on and leaves its first two numbers at
// zero. The normal count comes before the resistant one here, while GeneShares has the resistant
// share first: one normal cell gives 0, 100.
Census genes(std::array<int, 3> lifespan, std::array<int, 3> breeder, std::array<int, 3> motility,
             int normal, int resistant) {
    return {0, 0, lifespan, breeder, motility, normal, resistant};
}

void PrintTo(const SharesCase& c, std::ostream* os) {
    *os << c.what;
}

class Shares : public ::testing::TestWithParam<SharesCase> {};

// Each of the first two variants is its count times 100 / alive, rounded to the nearest whole
// number, with halves going to the even one. The third is 100 less those two, so a gene's shares
// add up to 100; the share without resistance is likewise 100 less the resistant one. With none
// alive all of them are 0.
TEST_P(Shares, ScaleRoundAndLeaveTheRestToTheThirdVariant) {
    EXPECT_EQ(geneShares(GetParam().alive, GetParam().counts), GetParam().expected);
}

// The last argument names each test after its case, so a failure names the case and not an index.
INSTANTIATE_TEST_SUITE_P(
    Analysis, Shares,
    ::testing::Values(
        SharesCase{"OneLivingDefaultSeed",
                   1,
                   genes({0, 1, 0}, {0, 1, 0}, {0, 1, 0}, 1, 0),
                   {{0, 100, 0}, {0, 100, 0}, {0, 100, 0}, 0, 100}},
        SharesCase{"OneLivingSeedOfFirstAndThirdVariants",
                   1,
                   genes({1, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0, 1),
                   {{100, 0, 0}, {0, 0, 100}, {100, 0, 0}, 100, 0}},
        SharesCase{"ExtinctShowsZeroEverywhere",
                   0,
                   genes({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0),
                   {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0}},
        // 12.5 goes down and 37.5 up, to the even neighbour.
        SharesCase{"ExactHalvesOfEight",
                   8,
                   genes({1, 3, 4}, {3, 1, 4}, {4, 3, 1}, 7, 1),
                   {{12, 38, 50}, {38, 12, 50}, {50, 38, 12}, 12, 88}},
        // 0.5 goes to 0 and 1.5 to 2, where rounding halves up would give 1 and 2.
        SharesCase{"HalvesNearZero",
                   200,
                   genes({1, 3, 196}, {3, 1, 196}, {0, 0, 200}, 199, 1),
                   {{0, 2, 98}, {2, 0, 98}, {0, 0, 100}, 0, 100}},
        SharesCase{"ThirdsRoundDownAndTheThirdTakesTheRest",
                   3,
                   genes({1, 1, 1}, {1, 2, 0}, {0, 0, 3}, 2, 1),
                   {{33, 33, 34}, {33, 67, 0}, {0, 0, 100}, 33, 67}},
        // 9 x (100 / 24) is exactly 37.5 in single precision, just under it in double.
        SharesCase{"SinglePrecisionProductOfTwentyFour",
                   24,
                   genes({9, 0, 15}, {0, 21, 3}, {3, 9, 12}, 15, 9),
                   {{38, 0, 62}, {0, 88, 12}, {12, 38, 50}, 38, 62}},
        // One of four is conjugating: it is in no count, so it lands in the third variant and
        // in "No".
        SharesCase{"ConjugatingCountsInTheThirdVariantAndNo",
                   4,
                   genes({1, 1, 1}, {0, 2, 1}, {3, 0, 0}, 2, 1),
                   {{25, 25, 50}, {0, 50, 50}, {75, 0, 25}, 25, 75}}),
    [](const ::testing::TestParamInfo<SharesCase>& info) { return std::string(info.param.what); });

// A desktop with the analysis form over a colony in the default parameter set.
class ResultForm : public ::testing::Test {
  protected:
    // The defaults go in before the form is made, so the form starts from a filled program. A test
    // can still change the program later, as the form reads it when shown.
    ResultForm() {
        applyDefaults(program.params, program.colony);
        desktop.add(resultForm(program));
    }

    // Entries 1 onwards as the run left them, and the run's counters.
    void endRun(std::initializer_list<Bacterium> entries, int alive) {
        // Starts at 1 because entry 0 is not part of the run's colony; the seed is entry 1.
        int i = 1;
        for (const Bacterium& b : entries) {
            program.colony[static_cast<std::size_t>(i++)] = b;
        }
        // Each entry counts as one birth, dead or alive. The living are given by the caller rather
        // than counted here, so the number has to fit the entries.
        program.state.births = static_cast<int>(entries.size());
        program.state.alive = alive;
    }

    // The whole form: its border starts at row 2, column 6, and it is 20 rows by 66 columns. The
    // inside therefore starts one further in each way, which is the + 1 in the positions used
    // below.
    Lines shownForm() const { return terminal.region(2, 6, 20, 66); }

    Program program;
    MemoryTerminal terminal;
    Desktop desktop{terminal};
};

TEST_F(ResultForm, TableHoldsTogether) {
    EXPECT_EQ(checkForm(resultForm(program)), Lines{});
}

TEST_F(ResultForm, ShowsDeathsCountsAndSharesAfterARun) {
    // The seed, two natural deaths, a lysed one, one conjugating and one resistant daughter.
    endRun({{1340, 2220, 500, 300},
            {0, 2120, 0, 0},
            {-10000, 1230, 0, 0},
            {-1341, 1111, 400, 250},
            {1500, 3131, 600, 320},
            {0, 2220, 0, 0}},
           3);
    program.state.seed = 1234567890123;
    program.state.regimenStarts = {1503};
    program.state.tick = 1620;
    program.state.dosesGiven = 2;
    program.lastEnd = RunEnding{RunEnd::esc, false};
    desktop.show("Result", ShowMode::modal);
    // Of the three living, the conjugating one is in no gene count, so the last row of each gene
    // takes it in: 100 - 33 - 33 = 34 and 100 - 0 - 33 = 67. Five ticks make a second and the
    // remainder is dropped, so tick 1503 reads 300 s.
    EXPECT_EQ(shownForm(), (Lines{
                               "┌────────────────────────────Analysis────────────────────────────┐",
                               "│  Regimen at tick 1503 (300 s)                                  │",
                               "│  Seed: 1234567890123            ┌Dead────────────────────────┐ │",
                               "│  Total births: 6                │Natural : 2                 │ │",
                               "│  Total living: 3                │A/biotic: 1                 │ │",
                               "│  Ended by:     Esc              └────────────────────────────┘ │",
                               "│ ┌Lifespan gene───────────────┐  ┌Breeder gene────────────────┐ │",
                               "│ │Longevity           : 33%   │  │Slow                : 0%    │ │",
                               "│ │Three score and ten : 33%   │  │Normal              : 33%   │ │",
                               "│ │Quickfader          : 34%   │  │Prolific            : 67%   │ │",
                               "│ └────────────────────────────┘  └────────────────────────────┘ │",
                               "│ ┌Motility gene───────────────┐  Ended at tick 1620 (324 s)     │",
                               "│ │Speedy              : 0%    │  ┌Resistance gene─────────────┐ │",
                               "│ │Rambler             : 33%   │  │Yes: 33%                    │ │",
                               "│ │Snail               : 67%   │  │No : 67%                    │ │",
                               "│ └────────────────────────────┘  └────────────────────────────┘ │",
                               "│                        ╔══════════════╗  ┌──────────────┐      │",
                               "│  Doses given: 2        ║      OK      ║  │    Chart     │      │",
                               "│                        ╚══════════════╝  └──────────────┘      │",
                               "└────────────────────────────────────────────────────────────────┘",
                           }));
}

TEST(RegimenLine, EachStartInTicksAndSecondsAsFarAsTheyFit) {
    struct Case {
        std::vector<std::int32_t> starts;
        std::string line;
    };
    // No start gives an empty line, and one start takes the singular. In the last case the line
    // would have 63 characters with the third start, more than the label's 61, so the list breaks
    // off after the second with dots.
    const Case cases[] = {
        {{}, ""},
        {{0}, "Regimen at tick 0 (0 s)"},
        {{1500, 4004}, "Regimen at ticks 1500 (300 s), 4004 (800 s)"},
        {{32000}, "Regimen at tick 32000 (6400 s)"},
        {{10000, 20000, 30000, 31000, 31500},
         "Regimen at ticks 10000 (2000 s), 20000 (4000 s), ..."},
    };
    for (const Case& c : cases) {
        RunState run;
        // The largest 64-bit seed, which has to be printed in full.
        run.seed = 18446744073709551615u;
        run.regimenStarts = c.starts;
        EXPECT_EQ(regimenLine(run), c.line);
        EXPECT_LE(regimenLine(run).size(), 61u) << "the label's width";
        EXPECT_EQ(seedLine(run), "Seed: 18446744073709551615");
    }
}

TEST_F(ResultForm, AllInBlackOnWhiteWithOkTakingTheFocusFirst) {
    endRun({{1340, 2220, 500, 300}}, 1);
    // No key is scripted, so the form is still open when this returns and its focus can be read.
    desktop.show("Result", ShowMode::modal);
    const FormState& form = desktop.load("Result");
    // The index is cast to an unsigned type below, where a negative one would become huge, so the
    // test has to stop here.
    ASSERT_GE(form.focus, 0);
    EXPECT_EQ(form.controls[static_cast<std::size_t>(form.focus)].row->name, "Command1");
    // A row across both frame columns: borders, a frame caption, labels and padding.
    std::string blackOnWhite;
    // The terminal gives two characters for the colours of each cell, so one string stands for all
    // 66 cells of the row.
    for (int i = 0; i < 66; ++i) {
        blackOnWhite += "07";
    }
    EXPECT_EQ(terminal.colourRegion(14, 6, 1, 66)[0], blackOnWhite);
}

// Position and genome come back from seedSlot, so the next run can start from the same seed, while
// the two ticks in entry 1 stay as the run left them. The other entries and seedSlot itself must
// not change.
TEST_F(ResultForm, OkPutsTheSeedBackIntoEntryOneAndClosesTheForm) {
    struct Way {
        const char* what;
        void (*press)(MemoryTerminal&);
    };
    // The form has two buttons, so two Tabs lead back to OK. The click is given as the form's
    // corner, plus its border, plus the place inside: row 16, and 8 columns into the button that
    // starts at column 24.
    const Way ways[] = {
        {"Enter", [](MemoryTerminal& t) { t.key(Code::enter); }},
        {"Esc", [](MemoryTerminal& t) { t.key(Code::esc); }},
        {"Tab to Chart and back, then Enter",
         [](MemoryTerminal& t) { t.key(Code::tab).key(Code::tab).key(Code::enter); }},
        {"click", [](MemoryTerminal& t) { t.click(2 + 1 + 16, 6 + 1 + 24 + 8); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // Set again for each way, with ticks unlike those of entry 1, so that a copy of the whole
        // entry would show up as 11 and 12.
        program.colony[seedSlot] = {1340, 2220, 11, 12};
        // The seed died with another genome; its daughter is conjugating.
        endRun({{0, 3331, 700, 650}, {-1341, 2220, 400, 250}}, 1);
        way.press(terminal);
        // A spare key that must stay unread. If the press did not close the form, the form would
        // take this key as well and no event would be left.
        terminal.type("x");
        desktop.show("Result", ShowMode::modal);
        EXPECT_FALSE(desktop.isLoaded("Result"));
        EXPECT_EQ(terminal.events.size(), 1u);  // closed by OK, not by the end of input
        // Otherwise the leftover key would be the first input of the next way.
        terminal.events.clear();
        const Bacterium& first = program.colony[1];
        EXPECT_EQ(first.position, 1340);
        EXPECT_EQ(first.genome, 2220);
        EXPECT_EQ(first.deathTick, 700);
        EXPECT_EQ(first.divisionTick, 650);
        EXPECT_EQ(program.colony[2].position, -1341);
        EXPECT_EQ(program.colony[seedSlot].deathTick, 11);
    }
}

TEST_F(ResultForm, EachShowingCountsTheColonyAfresh) {
    endRun({{1340, 2220, 500, 300}}, 1);
    // Closes the first showing, so that the second has to open the form again and count the
    // changed colony.
    terminal.key(Code::enter);
    desktop.show("Result", ShowMode::modal);
    endRun({{0, 2220, 500, 300}}, 0);
    desktop.show("Result", ShowMode::modal);
    const Lines shown = shownForm();
    EXPECT_EQ(shown[4], "│  Total living: 0                │A/biotic: 0                 │ │");
    EXPECT_EQ(shown[3], "│  Total births: 1                │Natural : 1                 │ │");
    // With none alive the rows read none instead of 0%, which would look like a variant that had
    // merely lost out.
    EXPECT_EQ(shown[8], "│ │Three score and ten : none  │  │Normal              : none  │ │");
}

TEST_F(ResultForm, AnExtinctColonyShowsNoSharesAndWhenItDied) {
    // The seed's daughter lysed, the seed died of age; the run stopped at the end of that tick.
    endRun({{0, 2220, 0, 0}, {-10000, 3221, 0, 0}}, 0);
    program.state.tick = 2345;
    program.state.dosesGiven = 4;
    program.state.regimenStarts = {1500};
    program.state.seed = 99;
    program.lastEnd = RunEnding{RunEnd::extinct, false};
    desktop.show("Result", ShowMode::modal);
    EXPECT_EQ(shownForm(), (Lines{
                               "┌────────────────────────────Analysis────────────────────────────┐",
                               "│  Regimen at tick 1500 (300 s)                                  │",
                               "│  Seed: 99                       ┌Dead────────────────────────┐ │",
                               "│  Total births: 2                │Natural : 1                 │ │",
                               "│  Total living: 0                │A/biotic: 1                 │ │",
                               "│  Ended by:     extinction       └────────────────────────────┘ │",
                               "│ ┌Lifespan gene───────────────┐  ┌Breeder gene────────────────┐ │",
                               "│ │Longevity           : none  │  │Slow                : none  │ │",
                               "│ │Three score and ten : none  │  │Normal              : none  │ │",
                               "│ │Quickfader          : none  │  │Prolific            : none  │ │",
                               "│ └────────────────────────────┘  └────────────────────────────┘ │",
                               "│ ┌Motility gene───────────────┐  Ended at tick 2345 (469 s)     │",
                               "│ │Speedy              : none  │  ┌Resistance gene─────────────┐ │",
                               "│ │Rambler             : none  │  │Yes: none                   │ │",
                               "│ │Snail               : none  │  │No : none                   │ │",
                               "│ └────────────────────────────┘  └────────────────────────────┘ │",
                               "│                        ╔══════════════╗  ┌──────────────┐      │",
                               "│  Doses given: 4        ║      OK      ║  │    Chart     │      │",
                               "│                        ╚══════════════╝  └──────────────┘      │",
                               "└────────────────────────────────────────────────────────────────┘",
                           }));
}

TEST_F(ResultForm, NamesEachEndWithTheTickThatReplaysIt) {
    struct Case {
        const char* what;
        // The flag tells two endings of the same kind apart: with it set, an Esc is shown as
        // --until.
        RunEnding ending;
        // The run's counter, not always the tick shown: after the last tick it stands at 32001 and
        // the form says 32000.
        std::int32_t tick;
        std::int32_t doses;
        std::string endedBy;  // the line's text from column 2, as far as Frame1
        std::string endedAt;  // the right half of the line above the Resistance gene
        // Without trailing blanks, unlike the two texts above, which are already as wide as the
        // regions they are compared with.
        std::string doseLine;
    };
    const Case cases[] = {
        {"Esc",
         {RunEnd::esc, false},
         5500,
         3,
         "Ended by:     Esc            ",
         "Ended at tick 5500 (1100 s)   ",
         "Doses given: 3"},
        {"Esc at --until",
         {RunEnd::esc, true},
         60,
         0,
         "Ended by:     --until        ",
         "Ended at tick 60 (12 s)       ",
         "Doses given: 0"},
        {"births limit",
         {RunEnd::birthsLimit, false},
         31999,
         12,
         "Ended by:     births limit   ",
         "Ended at tick 31999 (6399 s)  ",
         "Doses given: 12"},
        // The counter stops one past the last tick the run went through.
        {"last tick",
         {RunEnd::lastTick, false},
         32001,
         6,
         "Ended by:     last tick      ",
         "Ended at tick 32000 (6400 s)  ",
         "Doses given: 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        endRun({{1340, 2220, 500, 300}}, 1);
        program.state.tick = c.tick;
        program.state.dosesGiven = c.doses;
        program.lastEnd = c.ending;
        // The form is closed before its lines are read, so the checks rely on its picture staying
        // in the terminal.
        terminal.key(Code::enter);
        desktop.show("Result", ShowMode::modal);
        EXPECT_EQ(terminal.region(2 + 1 + 4, 6 + 1 + 2, 1, 29)[0], c.endedBy);
        EXPECT_EQ(terminal.region(2 + 1 + 10, 6 + 1 + 33, 1, 30)[0], c.endedAt);
        // Padded to the 21 columns read, so leftover characters after the number would fail. A
        // text longer than 21 would make the unsigned difference wrap round.
        EXPECT_EQ(terminal.region(2 + 1 + 16, 6 + 1 + 2, 1, 21)[0],
                  c.doseLine + std::string(21 - c.doseLine.size(), ' '));
        EXPECT_EQ(terminal.region(2 + 1 + 7, 6 + 1 + 2, 1, 26)[0], "Three score and ten : 100%")
            << "shares as before while any is alive";
    }
}

}  // namespace
}  // namespace selva::testing
