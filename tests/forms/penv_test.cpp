/*
 * Drives the "Penv" dialog from scripted keys on a memory terminal and checks what it draws, which
 * messages it raises and which values end up in the program's parameters. Each dialog test queues
 * its input first and then calls open(), which plays it; the state afterwards shows whether the
 * dialog closed or is still waiting. The seven fields share one index order across their names,
 * texts and stored numbers, so a test can change one slot and expect the other six to stay put.
 * Times are typed in seconds but stored as ticks, five to the second, and many of the expected
 * numbers follow from that factor.
 */
#include "ui/forms/penv.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dialog_session.hpp"
#include "model/parameters.hpp"
#include "model/regimen_trap.hpp"
#include "ui/toolkit/form_check.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Lines = std::vector<std::string>;
// peakLevel, killLevelNormal, killLevelResistant, riseTicks, fallTicks, doseIntervalTicks,
// doseCount
using Regimen = std::array<int, 7>;
// The texts of peak, zapnorm, zapres, rise, fall, freq and number.
using Texts = std::array<std::string, 7>;

// The order is both the tab order that fill() relies on and the slot order of Regimen and Texts.
// Moving a name here without moving the matching slot in the other two would make the indexed
// checks compare different fields.
const std::array<std::string, 7> fieldNames = {"peak", "zapnorm", "zapres", "rise",
                                               "fall", "freq",    "number"};
// Stored form of the defaults, in ticks for the three times: 300, 500 and 700 are 60, 100 and 140
// seconds at five ticks each. These must match what a fresh program holds, because tests use them
// to prove that nothing was stored.
const Regimen defaults = {10000, 9000, 20000, 300, 500, 700, 4};
// The same defaults as the dialog displays them. Slots 3, 4 and 5 are the ticks divided by five;
// the others are shown unchanged.
const Texts defaultTexts = {"10000", "9000", "20000", "60", "100", "140", "4"};

// Text with a character that is not a digit raises this message and then the range message as
// well, so one such field costs two boxes. An empty field raises only the range message.
const std::string invalid = "Invalid characters have been entered into an integer field";
const std::string outOfRange = "Numeric data must have a value between 1 and 32,000";
// 6553 seconds make 32765 ticks, which fits a signed 16-bit number (at most 32767); 6554 would
// make 32770. The message replaces the range message for a time that is within 1 to 32,000 but too
// long in ticks.
const std::string tooLong = "Times must not exceed 6,553 seconds";

// Flattens the seven parameters into one comparable array, so a single EXPECT_EQ covers them all
// and a change to a neighbouring field cannot slip through. The order must stay that of
// fieldNames.
Regimen regimen(const Parameters& p) {
    return {p.peakLevel, p.killLevelNormal,   p.killLevelResistant, p.riseTicks,
            p.fallTicks, p.doseIntervalTicks, p.doseCount};
}

// The dialog over the memory terminal, with the default parameters. Keys are scripted first;
// open() then shows the dialog modally and plays them until it closes or they run out.
class Dialog : public DialogSession {
  public:
    Dialog() : DialogSession("Penv", penvForm) {}

    void open() { desktop.show("Penv", ShowMode::modal); }

    // From OK, Tab visits the seven fields in turn and selects each, so typing replaces it.
    // The focus ends on the last field, where Enter presses OK.
    void fill(const Texts& texts) {
        // Must be scripted while the focus is on OK, as it is on a fresh dialog, since the first
        // Tab has to land on the first field. An empty text leaves its field empty.
        for (const std::string& text : texts) {
            terminal.key(Code::tab);
            typeOver(text);
        }
    }

    // Closes each message box an OK press brings up.
    void acknowledge(std::size_t boxes) {
        // The count has to be known before open(), because the keys are queued in advance. One
        // Enter too few leaves a box up to swallow the next keys; one too many reaches the
        // rejected field, where Enter presses OK again.
        for (std::size_t i = 0; i < boxes; ++i) {
            terminal.key(Code::enter);
        }
    }

    // Reads the controls themselves, not the parameters, so it shows edits that were never stored.
    // The tests call it while the dialog is still open.
    Texts texts() {
        Texts shown;
        for (std::size_t i = 0; i < fieldNames.size(); ++i) {
            shown[i] = control(fieldNames[i]).text();
        }
        return shown;
    }

    // The check messages shown, in order.
    Lines messages() const { return DialogSession::messages({invalid, outOfRange, tooLong}); }
};

TEST(PenvDialog, TableHoldsTogether) {
    Program program;
    // An empty list means that the form check found nothing to report about the table.
    EXPECT_EQ(checkForm(penvForm(program)), Lines{});
}

TEST(PenvDialog, OpensOnTheDefaultsWithTimesInSeconds) {
    Dialog dialog;
    // With no keys scripted, the dialog is drawn once and stays open, so its controls can still be
    // inspected below.
    dialog.open();
    // clang-format off
    EXPECT_EQ(dialog.terminal.region(2, 22, 19, 33, 0), (Lines{
        "┌─────Antibiotic parameters─────┐",
        "│                               │",
        "│   Peak level     : 10000      │",
        "│                               │",
        "│ ┌100% kill levels───────────┐ │",
        "│ │ Normal bugs    : 9000     │ │",
        "│ │ Resistant bugs : 20000    │ │",
        "│ └───────────────────────────┘ │",
        "│                               │",
        "│   Rise time secs : 60         │",
        "│   Fall time secs : 100        │",
        "│                               │",
        "│   Dose freq. secs: 140        │",
        "│   Number of doses: 4          │",
        "│                               │",
        "│  ╔══════╗  ┌──────┐  ┌──────┐ │",
        "│  ║  OK  ║  │Cancel│  │ Help │ │",
        "│  ╚══════╝  └──────┘  └──────┘ │",
        "└───────────────────────────────┘",
    }));
    // clang-format on
    // The window's white border, the grey frame, black labels on white and fields on cyan; the
    // OK button, first in tab order, has the focus.
    EXPECT_EQ(dialog.terminal.colourRegion(2, 22, 1, 33, 0)[0],
              "f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7");
    // Each cell takes two hex digits, so 33 columns give 66. Row 6 holds the top of the kill level
    // frame and row 7 its first field.
    EXPECT_EQ(dialog.terminal.colourRegion(6, 22, 2, 33, 0),
              (Lines{"f7f78787878787878787878787878787878787878787878787878787878787f7f7",
                     "f7f78787070707070707070707070707070707078703030303030303038787f7f7"}));
    EXPECT_EQ(dialog.terminal.colourRegion(18, 22, 1, 33, 0)[0],
              "f7f7f70770707070707007f7f70707070707070707f7f70707070707070707f7f7");
    EXPECT_EQ(dialog.texts(), defaultTexts);
    EXPECT_EQ(dialog.focused(), "ok");
}

TEST(PenvDialog, TabVisitsTheFieldsInOrderThenCancelAndHelp) {
    // Ten controls and then "ok" again: the eleventh entry proves that Tab wraps round from Help
    // to the first control.
    const Lines order = {"ok",   "peak",   "zapnorm", "zapres", "rise", "fall",
                         "freq", "number", "cancel",  "Help",   "ok"};
    // Each count of Tabs needs a fresh dialog, because the focus is read only after open() has
    // played the whole script.
    for (std::size_t tabs = 0; tabs < order.size(); ++tabs) {
        SCOPED_TRACE(tabs);
        Dialog dialog;
        for (std::size_t i = 0; i < tabs; ++i) {
            dialog.terminal.key(Code::tab);
        }
        dialog.open();
        EXPECT_EQ(dialog.focused(), order[tabs]);
    }
}

// What the dialog shows rounded, or cannot show at all, OK without an edit keeps as it was.
TEST(PenvDialog, OkWithoutEditsKeepsWhatItCannotShow) {
    Dialog dialog;
    Parameters& p = dialog.program.params;
    // These values would change or be refused if OK read them back from the screen. 52 ticks show
    // as 10 seconds, which would return as 50; 4 ticks show as 0, which is below the range; 32767
    // and 32001 lie above 32,000.
    p.riseTicks = 52;
    p.fallTicks = 4;
    p.doseIntervalTicks = 5;
    p.peakLevel = 32767;
    p.doseCount = 32001;
    dialog.terminal.key(Code::enter);
    dialog.open();
    // Starts at the rise time row, one column inside the border. Division drops the remainder: 52
    // ticks give 10 and 4 give 0, while 5 give exactly 1.
    EXPECT_EQ(dialog.terminal.region(11, 23, 4, 31, 0),
              (Lines{"   Rise time secs : 10         ", "   Fall time secs : 0          ",
                     "                               ", "   Dose freq. secs: 1          "}));
    EXPECT_EQ(dialog.messages(), Lines{});
    EXPECT_FALSE(dialog.desktop.isLoaded("Penv"));
    EXPECT_EQ(regimen(p), (Regimen{32767, 9000, 20000, 52, 4, 5, 32001}));
}

// Once edited, a field is checked and stored in whole seconds like any typed value; the
// fields left alone keep their ticks.
TEST(PenvDialog, AnEditedFieldIsCheckedAndConvertedBesideKeptOnes) {
    Dialog dialog;
    Parameters& p = dialog.program.params;
    p.riseTicks = 52;
    p.fallTicks = 4;
    // Five Tabs from OK pass peak, zapnorm, zapres and rise and stop on fall.
    for (int i = 0; i < 5; ++i) {
        dialog.terminal.key(Code::tab);
    }
    dialog.typeOver("0");
    dialog.terminal.key(Code::enter);
    dialog.acknowledge(1);
    // No typeOver() is needed: the refused field has been emptied and has the focus, so the digit
    // goes straight in and Enter presses OK again.
    dialog.terminal.type("3").key(Code::enter);
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{outOfRange});
    EXPECT_FALSE(dialog.desktop.isLoaded("Penv"));
    // Only fall changes, from 4 to 3 × 5 = 15. Rise keeps its 52 ticks although OK was pressed
    // twice, so a failed attempt does not make untouched fields count as edited.
    EXPECT_EQ(regimen(p), (Regimen{10000, 9000, 20000, 52, 15, 700, 4}));
}

TEST(PenvDialog, OkStoresEveryFieldAndTheNextOpeningShowsIt) {
    Dialog dialog;
    // No rule relates two fields: a resistant kill level below the normal one is stored.
    dialog.fill({"007", "9000", "100", "1", "6553", "2", "32000"});
    dialog.terminal.key(Code::enter);
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{});
    EXPECT_EQ(dialog.terminal.beeps, 0);
    EXPECT_EQ(dialog.program.fieldError, 0);
    EXPECT_FALSE(dialog.desktop.isLoaded("Penv"));
    // Leading zeros are accepted, so "007" is stored as 7. The times become 1 × 5 = 5, 6553 × 5 =
    // 32765 and 2 × 5 = 10.
    EXPECT_EQ(regimen(dialog.program.params), (Regimen{7, 9000, 100, 5, 32765, 10, 32000}));

    // The script is used up, so this second opening stays on screen for texts() to read. It is
    // filled from the stored numbers, hence "7" and not the typed "007".
    dialog.open();
    EXPECT_EQ(dialog.texts(), (Texts{"7", "9000", "100", "1", "6553", "2", "32000"}));
}

// Doses that come before the level peaks are a trap the command line warns of; the dialog
// stores them as entered, with no message.
TEST(PenvDialog, DosesBeforeThePeakAreStoredAsEntered) {
    Dialog dialog;
    dialog.fill({"10000", "9000", "20000", "60", "100", "40", "4"});
    dialog.terminal.key(Code::enter);
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{});
    EXPECT_EQ(dialog.terminal.beeps, 0);
    // Doses every 40 seconds are 200 ticks apart, while the level takes 300 ticks to rise. That is
    // the combination the warning below must detect.
    EXPECT_EQ(regimen(dialog.program.params), (Regimen{10000, 9000, 20000, 300, 500, 200, 4}));
    EXPECT_TRUE(regimenTrapWarning(dialog.program.params).has_value());
}

TEST(PenvDialog, BadFieldsAreReportedInFieldOrderAndNothingIsStored) {
    struct Case {
        const char* what;
        Texts entered;
        Lines messages;
        Texts after;  // rejected fields emptied, the others as typed
        std::string lastRejected;
    };
    // A field with a bad character adds two messages, while an empty, zero, too large or too long
    // one adds one. In "several", "abc" gives two and the empty and zero fields one each, four in
    // all. Checking goes on after a failure, so the messages follow field order and the last
    // rejected field ends up with the focus.
    const Case cases[] = {
        {"empty",
         {"", "9000", "20000", "60", "100", "140", "4"},
         {outOfRange},
         {"", "9000", "20000", "60", "100", "140", "4"},
         "peak"},
        {"zero",
         {"10000", "9000", "20000", "0", "100", "140", "4"},
         {outOfRange},
         {"10000", "9000", "20000", "", "100", "140", "4"},
         "rise"},
        {"above 32000",
         {"10000", "9000", "20000", "60", "100", "140", "32001"},
         {outOfRange},
         {"10000", "9000", "20000", "60", "100", "140", ""},
         "number"},
        {"decimal",
         {"10000", "9000", "2.5", "60", "100", "140", "4"},
         {invalid, outOfRange},
         {"10000", "9000", "", "60", "100", "140", "4"},
         "zapres"},
        {"negative",
         {"10000", "-3", "20000", "60", "100", "140", "4"},
         {invalid, outOfRange},
         {"10000", "", "20000", "60", "100", "140", "4"},
         "zapnorm"},
        {"several",
         {"abc", "9000", "20000", "60", "100", "", "0"},
         {invalid, outOfRange, outOfRange, outOfRange},
         {"", "9000", "20000", "60", "100", "", ""},
         "number"},
        {"a long time among others",
         {"10000", "9000", " 5", "6554", "100", "140", "x"},
         {invalid, outOfRange, tooLong, invalid, outOfRange},
         {"10000", "9000", "", "", "100", "140", ""},
         "number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog dialog;
        dialog.fill(c.entered);
        dialog.terminal.key(Code::enter);
        // One Enter per expected message closes the boxes and leaves no key over, so OK is pressed
        // just once and the dialog is still open for the checks below.
        dialog.acknowledge(c.messages.size());
        dialog.open();
        EXPECT_EQ(dialog.messages(), c.messages);
        EXPECT_EQ(dialog.terminal.beeps, static_cast<int>(c.messages.size()));
        EXPECT_EQ(dialog.program.fieldError, 1);
        // Storing is all or nothing: one refused field keeps the good ones from being stored too.
        // Since most cases type the defaults in their good fields, "a long time among others" and
        // the like rest on the dialog staying open with its texts.
        EXPECT_EQ(regimen(dialog.program.params), defaults);
        EXPECT_TRUE(dialog.desktop.isShown("Penv"));
        EXPECT_EQ(dialog.texts(), c.after);
        EXPECT_EQ(dialog.focused(), c.lastRejected);
    }
}

TEST(PenvDialog, TimesStopAtTheLargestTickCountThatFits) {
    struct Case {
        std::size_t field;  // into fieldNames
        std::string text;
        int stored;  // 0: refused
    };
    // The three times are tried on both sides of the limit. The last row shows that 32000 passes
    // as a level or a dose count but fails as a time, where it would need 160000 ticks.
    const Case cases[] = {
        {3, "6553", 32765}, {4, "6553", 32765},  {5, "6553", 32765},
        {3, "6554", 0},     {4, "6554", 0},      {5, "6554", 0},
        {5, "32000", 0},    {0, "32000", 32000}, {6, "32000", 32000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fieldNames[c.field] + " " + c.text);
        Dialog dialog;
        Texts entered = defaultTexts;
        entered[c.field] = c.text;
        dialog.fill(entered);
        dialog.terminal.key(Code::enter);
        dialog.acknowledge(c.stored == 0 ? 1 : 0);
        dialog.open();
        Regimen expected = defaults;
        // A stored value of 0 can stand for refusal because no accepted entry is below 1. On
        // refusal, expected stays equal to the defaults.
        if (c.stored != 0) {
            expected[c.field] = c.stored;
            EXPECT_EQ(dialog.messages(), Lines{});
            EXPECT_FALSE(dialog.desktop.isLoaded("Penv"));
        } else {
            EXPECT_EQ(dialog.messages(), Lines{tooLong});
            EXPECT_EQ(dialog.terminal.beeps, 1);
            EXPECT_EQ(dialog.focused(), fieldNames[c.field]);
            EXPECT_EQ(dialog.texts()[c.field], "");
        }
        EXPECT_EQ(regimen(dialog.program.params), expected);
    }
}

TEST(PenvDialog, ACorrectedFieldIsStoredOnTheNextOk) {
    Dialog dialog;
    // 7000 seconds would be 35000 ticks, so fall alone is refused, emptied and focused. The later
    // "70" therefore lands in it and is stored as 350.
    dialog.fill({"10000", "9000", "20000", "60", "7000", "140", "4"});
    dialog.terminal.key(Code::enter);
    dialog.acknowledge(1);
    dialog.terminal.type("70").key(Code::enter);
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{tooLong});
    // The flag was raised by the first OK and must be cleared by the successful one.
    EXPECT_EQ(dialog.program.fieldError, 0);
    EXPECT_FALSE(dialog.desktop.isLoaded("Penv"));
    EXPECT_EQ(regimen(dialog.program.params), (Regimen{10000, 9000, 20000, 300, 350, 700, 4}));
}

TEST(PenvDialog, CancelKeepsEverythingAndTheNextOpeningShowsTheStoredValues) {
    const auto byEsc = [](MemoryTerminal& t) { t.key(Code::esc); };
    // Column 38 is 16 cells right of the window's left edge at 22, which falls inside the word
    // Cancel on the button row.
    const auto byClick = [](MemoryTerminal& t) { t.click(18, 38); };
    // Works only after fill(), which leaves the focus on the last field; the next Tab then reaches
    // Cancel.
    const auto byTabAndEnter = [](MemoryTerminal& t) { t.key(Code::tab).key(Code::enter); };
    const std::vector<std::pair<const char*, void (*)(MemoryTerminal&)>> ways = {
        {"Esc", byEsc}, {"click", byClick}, {"Tab and Enter", byTabAndEnter}};
    for (const auto& [way, cancel] : ways) {
        SCOPED_TRACE(way);
        Dialog dialog;
        // 52 is not a whole number of seconds, so a Cancel that wrote the displayed 10 back would
        // show up as 50.
        dialog.program.params.riseTicks = 52;
        // Bad and good edits alike: Cancel runs no check.
        dialog.fill({"1", "abc", "", "0", "7000", "3", "99"});
        cancel(dialog.terminal);
        dialog.open();
        EXPECT_FALSE(dialog.desktop.isLoaded("Penv"));
        EXPECT_EQ(dialog.terminal.beeps, 0);
        EXPECT_EQ(regimen(dialog.program.params), (Regimen{10000, 9000, 20000, 52, 500, 700, 4}));

        dialog.open();
        // The abandoned edits are gone: the fields are filled again from the parameters, with 52
        // ticks shown as 10 seconds.
        EXPECT_EQ(dialog.texts(), (Texts{"10000", "9000", "20000", "10", "100", "140", "4"}));
    }
}

TEST(PenvDialog, HelpShowsItsTextAndLeavesTheDialogOpen) {
    Dialog dialog;
    // Nine Tabs from OK pass the seven fields and Cancel and reach Help.
    for (int i = 0; i < 9; ++i) {
        dialog.terminal.key(Code::tab);
    }
    // The first Enter opens the help text and the second closes it through its own OK button.
    dialog.terminal.key(Code::enter).key(Code::enter);
    dialog.open();
    // One screen for the opening, nine for the Tabs and two for the Enters make twelve. Counting
    // from 0, the help text is on screen 10, which is read below; ASSERT stops the test first if
    // the count is off.
    ASSERT_EQ(dialog.terminal.screens.size(), 12u);
    EXPECT_EQ(dialog.terminal.region(2, 3, 20, 74, 10),
              (Lines{
                  "┌──────────────────── Defining antibiotic parameters ────────────────────┐",
                  "│                                                                        │",
                  "│ 'Peak level' is the maximum concentration that the antibiotic          │",
                  "│ achieves; the units are arbitrary. A '100% kill level' is the minimum  │",
                  "│ concentration (again in arbitrary units) that will bring about the     │",
                  "│ destruction of ALL bacteria (during stage 2 of asexual division). When │",
                  "│ antibiotic level is below the '100% kill level', only a proportion of  │",
                  "│ the bacteria will be destroyed. The '100% kill level' for resistant    │",
                  "│ bacteria should be higher than that for normal bacteria. 'Rise time'   │",
                  "│ is the time (in seconds) taken for antibiotic concentration to reach   │",
                  "│ peak level. 'Fall time' is the time taken (in seconds) for antibiotic  │",
                  "│ concentration to fall from peak level to zero. 'Dose frequency' is the │",
                  "│ time in seconds between each dose of antibiotic. 'Number of doses' is  │",
                  "│ the total number of doses to be given. Once the regimen is complete    │",
                  "│ (during the simulation), it may be re-administered by pressing <F1>.   │",
                  "│                                                                        │",
                  "│                               ╔════════╗                               │",
                  "│                               ║   OK   ║                               │",
                  "│                               ╚════════╝                               │",
                  "└────────────────────────────────────────────────────────────────────────┘",
              }));
    EXPECT_TRUE(dialog.desktop.isShown("Penv"));
    EXPECT_EQ(dialog.focused(), "Help");
    EXPECT_EQ(regimen(dialog.program.params), defaults);
}

}  // namespace
}  // namespace selva::testing
