/*
 * Drives the dialog of times and probabilities with scripted keys and compares the stored
 * parameters, the field texts and the messages. The fields hold seconds and percentages; the
 * parameters hold ticks, five to the second, running stage ends in place of stage lengths, and
 * odds in place of percentages, 100 divided by the percentage. The dialog is shown modally, so a
 * test queues its keys before open(), which returns when the dialog closes or the keys run out. OK
 * stores everything or nothing, and unedited fields keep stored values that their text cannot
 * express.
 */
#include "ui/forms/other.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialog_session.hpp"
#include "model/parameters.hpp"
#include "ui/toolkit/form_check.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Lines = std::vector<std::string>;

const std::string invalid = "Invalid characters have been entered into an integer field";
const std::string outOfRange = "Numeric data must have a value between 1 and 32,000";
const std::string badPercent = "Percentages must have a value between 1 and 100";
// This message is for a single time whose own ticks do not fit 16 bits; the next one is for stages
// that fit one by one but not added together.
const std::string tooLong = "Times must not exceed 6,553 seconds";
const std::string stagesTooLong = "Stage times together must not exceed 6,553 seconds";

// The six fields in tab order: stime, astime1, astime2, astime3, sxprob, mtprob.
using Fields = std::array<std::string, 6>;
const Fields defaultFields = {"4", "4", "4", "4", "50", "1"};

// conjugationTicks, stage1End, stage2End, stage3End, conjugationOdds, mutationOdds.
using Stored = std::array<std::int16_t, 6>;
// The same settings as defaultFields: 20 ticks are 4 seconds, the ends 20, 40 and 60 are three
// stages of 4 seconds, and odds of 2 and 100 are 50 and 1 percent.
const Stored defaultsStored = {20, 20, 40, 60, 2, 100};

// The dialog over the memory terminal, with the parameters at their defaults.
class Dialog : public DialogSession {
  public:
    Dialog() : DialogSession("Other", otherForm) {}

    // Plays the scripted keys until the dialog closes or they run out.
    void open() { desktop.show("Other", ShowMode::modal); }

    // From OK, each Tab selects the next field's text, so typing replaces it.
    void enter(const Fields& fields) {
        // Relies on the focus being on OK at the start and on the order of Fields matching the tab
        // order. Afterwards the focus is on mtprob.
        for (const std::string& text : fields) {
            terminal.key(Code::tab);
            typeOver(text);
        }
    }

    // Loads the dialog anew when it is closed.
    Fields shown() {
        // While the dialog is still loaded, as after a refused OK, this reads the fields as they
        // were left and not the stored parameters.
        return {control("stime").text(),   control("astime1").text(), control("astime2").text(),
                control("astime3").text(), control("sxprob").text(),  control("mtprob").text()};
    }

    // Call this before anything loads the dialog, shown() included, since the fields are filled
    // from the parameters at loading.
    void store(const Stored& values) {
        Parameters& p = program.params;
        p.conjugationTicks = values[0];
        p.stage1End = values[1];
        p.stage2End = values[2];
        p.stage3End = values[3];
        p.conjugationOdds = values[4];
        p.mutationOdds = values[5];
    }
    Stored stored() const {
        // Uses the same order as store(), so a test can compare all six values at once.
        const Parameters& p = program.params;
        return {p.conjugationTicks, p.stage1End,       p.stage2End,
                p.stage3End,        p.conjugationOdds, p.mutationOdds};
    }

    // The messages shown, in order.
    Lines messages() const {
        return DialogSession::messages({invalid, outOfRange, badPercent, tooLong, stagesTooLong});
    }
};

TEST(OtherDialog, TableHoldsTogether) {
    Program program;
    EXPECT_EQ(checkForm(otherForm(program)), Lines{});
}

TEST(OtherDialog, OpensOnTheDefaultsInSecondsAndPercent) {
    Dialog dialog;
    dialog.open();
    EXPECT_EQ(dialog.terminal.region(3, 21, 18, 35), (Lines{
                                                         "┌────────Other parameters─────────┐",
                                                         "│                                 │",
                                                         "│   Conjugation secs : 4          │",
                                                         "│                                 │",
                                                         "│ ┌Asexual division─────────────┐ │",
                                                         "│ │ Stage 1 time secs: 4        │ │",
                                                         "│ │ Stage 2 time secs: 4        │ │",
                                                         "│ │ Stage 3 time secs: 4        │ │",
                                                         "│ └─────────────────────────────┘ │",
                                                         "│                                 │",
                                                         "│ ┌Event probability────────────┐ │",
                                                         "│ │ Conjugation (%)  : 50       │ │",
                                                         "│ │ Mutation (%)     : 1        │ │",
                                                         "│ └─────────────────────────────┘ │",
                                                         "│  ╔══════╗  ┌──────┐  ┌──────┐   │",
                                                         "│  ║  OK  ║  │Cancel│  │ Help │   │",
                                                         "│  ╚══════╝  └──────┘  └──────┘   │",
                                                         "└─────────────────────────────────┘",
                                                     }));
    // Row 8 holds the first stage. 23 cells of label, 8 of field and 4 up to the right border make
    // up the 35 of the window.
    EXPECT_EQ(dialog.terminal.colourRegion(8, 21, 1, 35)[0],
              blackOnWhite(23) + "0303030303030303" + blackOnWhite(4))
        << "the field in cyan";
    // enter() and the tests that count Tabs themselves start from this focus.
    EXPECT_EQ(dialog.focused(), "ok");
}

// Distinct values in every field, so a field out of its tab order stores the wrong one.
TEST(OtherDialog, StoresStageLengthsAsRunningSumsAndShowsThemAgain) {
    Dialog dialog;
    dialog.enter({"9", "3", "5", "7", "25", "10"});
    dialog.ok();
    dialog.open();
    EXPECT_FALSE(dialog.desktop.isLoaded("Other"));
    EXPECT_EQ(dialog.messages(), Lines{});
    EXPECT_EQ(dialog.program.fieldError, 0);
    // 9 seconds are 45 ticks. The stages of 15, 25 and 35 ticks are stored as the ends 15, 40 and
    // 75, and 25 and 10 percent as the odds 4 and 10.
    EXPECT_EQ(dialog.stored(), (Stored{45, 15, 40, 75, 4, 10}));
    // shown() loads the closed dialog again, so it has to come after the isLoaded check. The
    // lengths come back as differences of the ends: (75 - 40) / 5 = 7.
    EXPECT_EQ(dialog.shown(), (Fields{"9", "3", "5", "7", "25", "10"}));
}

// OK without an edit keeps what is not whole seconds or an exact percentage, and what the
// fields cannot show at all.
TEST(OtherDialog, OkWithoutEditsKeepsWhatItCannotShow) {
    struct Case {
        const char* what;
        Stored before;
        Fields shown;
    };
    // Every division drops its remainder. The ends 22 and 40 leave 18 ticks for the second stage,
    // shown as 3 seconds; odds of 60 show as 1 percent and odds of 32767 as 0. Several of these
    // texts would be refused if they were typed, yet OK must accept them untouched.
    const Case cases[] = {
        {"defaults", defaultsStored, defaultFields},
        {"stage end off the second", {20, 22, 40, 60, 2, 100}, {"4", "4", "3", "4", "50", "1"}},
        {"conjugation off the second", {52, 20, 40, 60, 2, 100}, {"10", "4", "4", "4", "50", "1"}},
        {"odds that do not divide 100", {20, 20, 40, 60, 60, 7}, {"4", "4", "4", "4", "1", "14"}},
        {"odds above 100", {20, 20, 40, 60, 2, 32767}, {"4", "4", "4", "4", "50", "0"}},
        {"stages under a second", {20, 1, 2, 3, 2, 100}, {"4", "0", "0", "0", "50", "1"}},
        {"the largest ticks",
         {32767, 5, 10, 32767, 1, 1},
         {"6553", "1", "1", "6551", "100", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog dialog;
        dialog.store(c.before);
        // Reading the fields loads the dialog, and open() then shows this loaded copy.
        EXPECT_EQ(dialog.shown(), c.shown);
        dialog.ok();
        dialog.open();
        EXPECT_EQ(dialog.messages(), Lines{});
        EXPECT_FALSE(dialog.desktop.isLoaded("Other"));
        EXPECT_EQ(dialog.stored(), c.before);
    }
}

// An edited stage is stored in whole seconds after the kept lengths before it; an edited
// percentage as whole odds.
TEST(OtherDialog, EditedFieldsAreConvertedBesideKeptOnes) {
    Dialog dialog;
    // These ends give stages of 22, 19 and 21 ticks, none of them whole seconds, so a kept length
    // that was rounded would show up in the sums.
    dialog.store({21, 22, 41, 62, 60, 32767});
    dialog.terminal.key(Code::tab).key(Code::tab).key(Code::tab);
    dialog.typeOver("5");  // the second stage
    dialog.terminal.key(Code::tab).key(Code::tab);
    dialog.typeOver("30");  // the conjugation percentage
    dialog.ok();
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{});
    // The edited second stage is 25 ticks, so the ends become 22, 22 + 25 = 47 and 47 + 21 = 68.
    // The edited 30 percent becomes 100 / 30 = 3, while the untouched 21 ticks and odds of 32767
    // stay as they were.
    EXPECT_EQ(dialog.stored(), (Stored{21, 22, 47, 68, 3, 32767}));
}

// Only an edited stage is refused for taking the stages past 32767 ticks together: the kept
// ones fit, being parts of the stored third end.
TEST(OtherDialog, TheStagesTogetherRefuseTheEditedOne) {
    Dialog dialog;
    dialog.store({20, 2, 30000, 30002, 2, 100});
    dialog.terminal.key(Code::tab).key(Code::tab);
    dialog.typeOver("1000");  // the first stage: 5000 ticks before the kept 29998 and 2
    // The argument is the number of messages expected, each of which has to be closed.
    dialog.ok(1);
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{stagesTooLong});
    // The sum passes the limit only at the second stage, 5000 + 29998 = 34998, but that stage was
    // not edited, so the refusal falls on the first.
    EXPECT_EQ(dialog.focused(), "astime1");
    EXPECT_EQ(dialog.stored(), (Stored{20, 2, 30000, 30002, 2, 100}));
}

TEST(OtherDialog, PercentagesAreStoredAsWholeOdds) {
    struct Case {
        std::string percent;
        std::int16_t odds;
        std::string shownNext;
    };
    // The odds are 100 / percent without the remainder, so neighbouring percentages fall together:
    // 51 to 100 all give 1. The next loading shows 100 / odds, which may differ from what was
    // typed: 30 is stored as 3 and comes back as 33.
    const Case cases[] = {
        {"100", 1, "100"}, {"60", 1, "100"}, {"51", 1, "100"}, {"50", 2, "50"},
        {"34", 2, "50"},   {"30", 3, "33"},  {"26", 3, "33"},  {"13", 7, "14"},
        {"12", 8, "12"},   {"007", 14, "7"}, {"1", 100, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        Dialog dialog;
        // The same percentage goes into both probability fields, so one case checks both
        // conversions.
        dialog.enter({"4", "4", "4", "4", c.percent, c.percent});
        dialog.ok();
        dialog.open();
        EXPECT_EQ(dialog.messages(), Lines{});
        EXPECT_EQ(dialog.program.params.conjugationOdds, c.odds);
        EXPECT_EQ(dialog.program.params.mutationOdds, c.odds);
        // OK closed the dialog, so this loads it anew and shows the percentage worked out from the
        // stored odds.
        EXPECT_EQ(dialog.control("sxprob").text(), c.shownNext);
        EXPECT_EQ(dialog.control("mtprob").text(), c.shownNext);
    }
}

// Every check is made whatever the earlier ones found; the tick limits come after the twelve.
TEST(OtherDialog, RefusedFieldsBringTheirMessagesInOrderAndStoreNothing) {
    struct Case {
        const char* what;
        Fields fields;
        Lines messages;
        std::string focus;
    };
    // The focus ends on the field of the last message, not on the first bad field. In the last
    // case the tick limit is checked after the percentages, so astime2 gets the focus although
    // sxprob comes later in the tab order. An empty field brings only its range message, and 32001
    // seconds brings no tick message on top.
    const Case cases[] = {
        {"percentage 0", {"4", "4", "4", "4", "0", "1"}, {badPercent}, "sxprob"},
        {"percentage 101", {"4", "4", "4", "4", "50", "101"}, {badPercent}, "mtprob"},
        {"empty percentage", {"4", "4", "4", "4", "", "1"}, {badPercent}, "sxprob"},
        {"percent sign", {"4", "4", "4", "4", "50", "5%"}, {invalid, badPercent}, "mtprob"},
        {"empty time", {"", "4", "4", "4", "50", "1"}, {outOfRange}, "stime"},
        {"time 32001", {"4", "4", "4", "32001", "50", "1"}, {outOfRange}, "astime3"},
        {"several fields",
         {"abc", "4", "0", "1.5", "50", ""},
         {invalid, outOfRange, outOfRange, invalid, outOfRange, badPercent},
         "mtprob"},
        {"conjugation 6554 s", {"6554", "4", "4", "4", "50", "1"}, {tooLong}, "stime"},
        {"conjugation 32000 s", {"32000", "4", "4", "4", "50", "1"}, {tooLong}, "stime"},
        {"a stage over the limit after a bad percentage",
         {"4", "4", "7000", "4", "x", "1"},
         {invalid, badPercent, tooLong},
         "astime2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog dialog;
        dialog.enter(c.fields);
        // One message box opens per entry, so the count has to match for the keys to close them
        // all.
        dialog.ok(c.messages.size());
        dialog.open();
        EXPECT_EQ(dialog.messages(), c.messages);
        EXPECT_EQ(dialog.terminal.beeps, static_cast<int>(c.messages.size()));
        EXPECT_EQ(dialog.program.fieldError, 1);
        // One bad field holds back the good ones as well; a partly stored set could leave stage
        // ends that do not follow from each other.
        EXPECT_EQ(dialog.stored(), defaultsStored);
        EXPECT_TRUE(dialog.desktop.isShown("Other"));
        EXPECT_EQ(dialog.focused(), c.focus);
        EXPECT_EQ(dialog.control(c.focus).text(), "");
    }
}

// The stage ends are running sums of 16-bit ticks: the first stage that takes the sum past
// 32767 is refused, and the sum goes on without it.
TEST(OtherDialog, TheStagesTogetherMustFitSixteenBitTicks) {
    struct Case {
        Fields fields;
        Lines messages;
        Fields after;
    };
    // In ticks: 30000 + 2765 = 32765 leaves no room for 5 more, so the third stage is refused.
    // When the second stage asks for 30000 again it is left out, and the third still fits at
    // 30005. A stage refused on its own, such as 6554 seconds, is also left out of the sum: 15000
    // + 20000 = 35000 refuses the third stage in the last case.
    const Case cases[] = {
        {{"4", "6000", "553", "1"}, {stagesTooLong}, {"4", "6000", "553", ""}},
        {{"4", "6000", "6000", "1"}, {stagesTooLong}, {"4", "6000", "", "1"}},
        {{"4", "6553", "1", "1"}, {stagesTooLong, stagesTooLong}, {"4", "6553", "", ""}},
        {{"4", "6554", "1", "1"}, {tooLong}, {"4", "", "1", "1"}},
        {{"4", "3000", "32000", "4000"}, {tooLong, stagesTooLong}, {"4", "3000", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields[1] + " " + c.fields[2] + " " + c.fields[3]);
        Dialog dialog;
        Fields fields = c.fields;
        // The cases give only the four times, and the rest of the array is empty strings. Without
        // these values the percentages would add messages of their own.
        fields[4] = "50";
        fields[5] = "1";
        dialog.enter(fields);
        dialog.ok(c.messages.size());
        dialog.open();
        EXPECT_EQ(dialog.messages(), c.messages);
        EXPECT_EQ(dialog.stored(), defaultsStored);
        Fields after = c.after;
        after[4] = "50";
        after[5] = "1";
        // The dialog is still open, so this reads the fields after the refusal: just the refused
        // ones are emptied, and the others keep what was typed.
        EXPECT_EQ(dialog.shown(), after);
    }
}

// The corrected stages end exactly at the largest tick count that is whole seconds.
TEST(OtherDialog, ACorrectedFieldIsAcceptedOnTheNextOk) {
    Dialog dialog;
    // The ends would be 30000, 32500 and 32800, so the third stage is refused. Its replacement, 53
    // seconds or 265 ticks, brings the last end to 32765. The conjugation time is also 32765 ticks
    // but does not count towards the stages.
    dialog.enter({"6553", "6000", "500", "60", "50", "1"});
    dialog.ok(1);
    dialog.terminal.type("53");  // the focus is on the emptied third stage
    dialog.ok();
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{stagesTooLong});
    EXPECT_FALSE(dialog.desktop.isLoaded("Other"));
    // The flag raised by the refused OK is cleared by the accepted one.
    EXPECT_EQ(dialog.program.fieldError, 0);
    EXPECT_EQ(dialog.stored(), (Stored{32765, 30000, 32500, 32765, 2, 100}));
}

TEST(OtherDialog, StoredOddsOfZeroShowZeroAndAreRefusedOnOk) {
    Dialog dialog;
    dialog.program.params.conjugationOdds = 0;
    dialog.program.params.mutationOdds = 0;
    // 100 / 0 has no value, so zero odds need a rule of their own and show as 0. Odds of 32767
    // show the same text but pass an unedited OK; zero odds are refused even when untouched.
    EXPECT_EQ(dialog.shown(), (Fields{"4", "4", "4", "4", "0", "0"}));
    dialog.ok(2);
    dialog.open();
    EXPECT_EQ(dialog.messages(), (Lines{badPercent, badPercent}));
    EXPECT_EQ(dialog.focused(), "mtprob");
    EXPECT_EQ(dialog.program.params.conjugationOdds, 0);
    EXPECT_EQ(dialog.program.params.mutationOdds, 0);
    // The times beside the refused percentages are valid and unedited, and they stay as stored.
    EXPECT_EQ(dialog.program.params.stage3End, 60);
}

TEST(OtherDialog, CancelKeepsEverything) {
    struct Way {
        const char* what;
        void (*press)(Dialog&);
    };
    // Tab leads to Cancel because the fields were just filled in and the focus is on mtprob, the
    // last of them. The click adds up the window's origin, one cell of border, the button's place
    // and a step into it: row 18, column 37, inside the caption.
    const Way ways[] = {
        {"Esc", [](Dialog& d) { d.terminal.key(Code::esc); }},
        {"Tab to Cancel and Enter", [](Dialog& d) { d.terminal.key(Code::tab).key(Code::enter); }},
        {"click", [](Dialog& d) { d.terminal.click(3 + 1 + 13 + 1, 21 + 1 + 12 + 3); }},
        {"Esc after a refused OK",
         [](Dialog& d) {
             // The mutation percentage of 0 typed below makes this OK fail with one message, so
             // Esc is tried on a dialog that has already refused once.
             d.ok(1);
             d.terminal.key(Code::esc);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        Dialog dialog;
        dialog.enter({"9", "3", "5", "7", "25", "0"});
        way.press(dialog);
        // A key that must stay unread: if Cancel did not close the dialog, the run would go on and
        // consume it.
        dialog.terminal.type("x");
        dialog.open();
        EXPECT_FALSE(dialog.desktop.isLoaded("Other"));
        EXPECT_EQ(dialog.terminal.events.size(), 1u);  // closed by Cancel, not by the end of input
        EXPECT_EQ(dialog.stored(), defaultsStored);
        // Loads the dialog again, so the typed values must be gone from the fields as well as from
        // the parameters.
        EXPECT_EQ(dialog.shown(), defaultFields);
    }
}

TEST(OtherDialog, HelpShowsItsTextAndLeavesTheDialogOpen) {
    Dialog dialog;
    // Going backwards from OK wraps round to Help. The first Enter opens the text and the second
    // closes it.
    dialog.terminal.key(Code::backTab).key(Code::enter).key(Code::enter);
    dialog.open();
    // One screen before the first key and one after each of the three. Index 2 is the screen after
    // the first Enter, with the help text open.
    ASSERT_EQ(dialog.terminal.screens.size(), 4u);
    // The 14 rows end at the lower edge of the button, so the bottom border of the help box is not
    // compared.
    EXPECT_EQ(dialog.terminal.region(5, 3, 14, 73, 2),
              (Lines{
                  "┌────────────────────── Defining other parameters ──────────────────────┐",
                  "│                                                                       │",
                  "│ 'Conjugation time' is the duration of sexual reproduction in seconds. │",
                  "│ Asexual division is in three stages; the time for each is defined in  │",
                  "│ seconds. 'Conjugation probability' is a global percentage figure that │",
                  "│ determines the likelihood of conjugation occurring, given that two    │",
                  "│ bacteria occupy the same grid position in the bug-world. 'Mutation    │",
                  "│ probability' is a global percentage figure that determines the        │",
                  "│ likelihood of mutation occurring during stage three of asexual        │",
                  "│ division.                                                             │",
                  "│                                                                       │",
                  "│                              ╔════════╗                               │",
                  "│                              ║   OK   ║                               │",
                  "│                              ╚════════╝                               │",
              }));
    EXPECT_TRUE(dialog.desktop.isShown("Other"));
    EXPECT_EQ(dialog.focused(), "Help");
    EXPECT_EQ(dialog.stored(), defaultsStored);
}

}  // namespace
}  // namespace selva::testing
