/*
 * Drives the Interval dialog with scripted keys over a memory terminal and checks what it draws,
 * what it stores and which messages it raises. Each test sets parameters or the start-up preset,
 * opens the dialog, queues keys and then calls run(), which plays them. The dialog shows seconds
 * while the parameters hold ticks, five to the second, so the expected numbers follow from that
 * factor and from the 16-bit limit of 32767. The check box and the interval are stored
 * independently: a refused interval leaves its ticks alone but does not hold back the check box.
 */
#include "ui/forms/interval.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_session.hpp"
#include "ui/toolkit/form_check.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Lines = std::vector<std::string>;

// The order in which the dialog makes its checks: characters, then range, then the tick limit.
// Text that is not a whole number brings the first two messages, while a number outside 1 to
// 32,000 stops at the second and never reaches the third.
const std::string invalid = "Invalid characters have been entered into an integer field";
const std::string outOfRange = "Numeric data must have a value between 1 and 32,000";
const std::string tooLong = "Interval must not exceed 6,553 seconds";

// The dialog on a desktop over the memory terminal; the parameters stay as constructed.
class Dialog : public DialogSession {
  public:
    // As constructed the stored interval is 0 ticks, so a test can tell whether OK has written it.
    Dialog() : DialogSession("Interval", intervalForm, Start::asConstructed) {}

    // What the main window's load step does to the dialog.
    void startUp() { control("TEXT1").setText("30"); }
    // A modeless show returns at once, so keys may still be queued between open() and run().
    void open() { desktop.show("Interval", ShowMode::modeless); }
    // Plays the scripted keys until the dialog closes or they run out.
    void run() { desktop.run(); }

    // From the check box, Tab selects the interval, so typing replaces it.
    void enterInterval(const std::string& text) {
        terminal.key(Code::tab);
        typeOver(text);
    }

    // The check messages shown, in order.
    Lines messages() const { return DialogSession::messages({invalid, outOfRange, tooLong}); }
};

TEST(IntervalDialog, TableHoldsTogether) {
    Program program;
    // checkForm lists what it finds wrong in the table; comparing with an empty list makes a
    // failure print the findings.
    EXPECT_EQ(checkForm(intervalForm(program)), Lines{});
}

TEST(IntervalDialog, FirstOpeningShowsTheStartUpPresetAndOkStoresIt) {
    Dialog dialog;
    dialog.startUp();
    // Setting the preset loads the dialog without showing it. The later show has to use this
    // loaded copy, since loading again would fill the field from the stored 0 ticks and lose the
    // 30.
    EXPECT_TRUE(dialog.desktop.isLoaded("Interval"));
    EXPECT_FALSE(dialog.desktop.isShown("Interval"));

    dialog.open();
    dialog.terminal.key(Code::enter);
    dialog.run();
    // The last argument picks the recorded screen. Screen 0 is the one drawn before the first key
    // is handled; by the end of the run Enter has closed the dialog.
    EXPECT_EQ(dialog.terminal.region(7, 25, 10, 28, 0), (Lines{
                                                            "╔═══════Output file════════╗",
                                                            "║                          ║",
                                                            "║  [ ] Output file enable  ║",
                                                            "║                          ║",
                                                            "║  Interval secs: 30       ║",
                                                            "║                          ║",
                                                            "║  ╔════════╗  ┌────────┐  ║",
                                                            "║  ║   OK   ║  │  Help  │  ║",
                                                            "║  ╚════════╝  └────────┘  ║",
                                                            "╚══════════════════════════╝",
                                                        }));
    // The interval field stands out in cyan.
    EXPECT_EQ(dialog.terminal.colourRegion(11, 25, 1, 28, 0)[0],
              blackOnWhite(18) + "030303030303" + blackOnWhite(4));
    EXPECT_EQ(dialog.program.params.outputEnabled, 0);
    // 30 seconds at five ticks each. The preset reaches the parameters only through OK.
    EXPECT_EQ(dialog.program.params.outputIntervalTicks, 150);
    EXPECT_FALSE(dialog.desktop.isLoaded("Interval"));

    dialog.open();
    // OK unloaded the dialog, so this opening loads it afresh and the 30 now comes from the stored
    // ticks, 150 / 5, not from the preset.
    EXPECT_EQ(dialog.control("Text1").text(), "30");
    EXPECT_EQ(dialog.control("Check1").value(), 0);
}

TEST(IntervalDialog, OkStoresTheCheckBoxAndFiveTicksASecond) {
    Dialog dialog;
    dialog.startUp();
    dialog.open();
    // The focus starts on the check box, so the space ticks it before Tab moves on to the
    // interval.
    dialog.terminal.type(" ");
    dialog.enterInterval("10");
    dialog.terminal.key(Code::enter);
    dialog.run();
    EXPECT_EQ(dialog.program.params.outputEnabled, 1);
    EXPECT_EQ(dialog.program.params.outputIntervalTicks, 50);
    EXPECT_FALSE(dialog.desktop.isLoaded("Interval"));

    dialog.open();
    EXPECT_EQ(dialog.control("Check1").value(), 1);
    EXPECT_EQ(dialog.control("Text1").text(), "10");
}

// Whole seconds are shown; OK without an edit keeps the ticks, and an edit stores seconds.
TEST(IntervalDialog, ShowsWholeSecondsAndKeepsTheTicksUntilEdited) {
    struct Case {
        const char* typed;  // nothing: not edited
        std::int16_t ticks;
    };
    // 52 ticks are shown as 52 / 5 = 10 seconds and the remainder of 2 is hidden. Left alone, OK
    // must keep 52. Typing "10" over the same "10" still counts as an edit and stores 10 * 5 = 50,
    // so comparing the texts would not be enough to detect one.
    for (const Case c : {Case{nullptr, 52}, Case{"10", 50}}) {
        SCOPED_TRACE(c.typed ? c.typed : "not edited");
        Dialog dialog;
        dialog.program.params.outputEnabled = 1;
        dialog.program.params.outputIntervalTicks = 52;
        dialog.open();
        EXPECT_EQ(dialog.control("Text1").text(), "10");
        EXPECT_EQ(dialog.control("Check1").value(), 1);
        if (c.typed) {
            dialog.enterInterval(c.typed);
        }
        dialog.terminal.key(Code::enter);
        dialog.run();
        EXPECT_FALSE(dialog.desktop.isLoaded("Interval"));
        EXPECT_EQ(dialog.program.params.outputEnabled, 1);
        EXPECT_EQ(dialog.program.params.outputIntervalTicks, c.ticks);
    }
}

TEST(IntervalDialog, AcceptsWholeSecondsThatFitSixteenBitTicks) {
    struct Case {
        std::string text;
        std::int16_t ticks;
    };
    // Leading zeros are accepted: "007" is 7 seconds, 35 ticks. 6553 is the largest interval that
    // fits, 6553 * 5 = 32765; one second more would need 32770, past the 32767 a 16-bit value can
    // hold.
    const Case cases[] = {{"1", 5}, {"007", 35}, {"6553", 32765}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Dialog dialog;
        dialog.open();
        dialog.enterInterval(c.text);
        dialog.terminal.key(Code::enter);
        dialog.run();
        EXPECT_EQ(dialog.messages(), Lines{});
        EXPECT_EQ(dialog.program.params.outputIntervalTicks, c.ticks);
        EXPECT_FALSE(dialog.desktop.isLoaded("Interval"));
    }
}

TEST(IntervalDialog, RefusedIntervalKeepsItsTicksButTheCheckBoxIsStored) {
    struct Case {
        std::string text;
        Lines messages;
    };
    // Empty text counts as out of range, not as invalid characters. 32001 fails the range check
    // and gets no tick message, whereas 6554 and 32000 pass the range check and are refused only
    // because their ticks do not fit.
    const Case cases[] = {
        {"0", {outOfRange}},
        {"", {outOfRange}},
        {"1.5", {invalid, outOfRange}},
        {"abc", {invalid, outOfRange}},
        {"32001", {outOfRange}},
        {"6554", {tooLong}},
        {"32000", {tooLong}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        Dialog dialog;
        dialog.program.params.outputIntervalTicks = 150;
        dialog.open();
        dialog.terminal.type(" ");
        dialog.enterInterval(c.text);
        dialog.terminal.key(Code::enter);
        // One Enter closes each message. With too few, a message would still be open when the keys
        // run out; one too many would press OK again on the emptied field and raise another range
        // message.
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            dialog.terminal.key(Code::enter);
        }
        dialog.run();
        EXPECT_EQ(dialog.messages(), c.messages);
        EXPECT_EQ(dialog.terminal.beeps, static_cast<int>(c.messages.size()));
        // The space ticked the box, and that is stored although the interval beside it is refused
        // and keeps its 150 ticks.
        EXPECT_EQ(dialog.program.params.outputEnabled, 1);
        EXPECT_EQ(dialog.program.params.outputIntervalTicks, 150);
        EXPECT_EQ(dialog.program.fieldError, 1);
        // After a refusal the dialog stays open with its field emptied and focused, so a new value
        // can be typed without pressing Tab first.
        EXPECT_TRUE(dialog.desktop.isShown("Interval"));
        EXPECT_EQ(dialog.control("Text1").text(), "");
        EXPECT_EQ(dialog.focused(), "Text1");
    }
}

TEST(IntervalDialog, ACorrectedIntervalIsAcceptedOnTheNextOk) {
    Dialog dialog;
    dialog.startUp();
    dialog.open();
    dialog.enterInterval("6554");
    // The first Enter presses OK, the second closes the message, and "20" goes straight into the
    // emptied field that has regained the focus. The last Enter stores 20 * 5 = 100 ticks and the
    // error flag returns to 0.
    dialog.terminal.key(Code::enter).key(Code::enter).type("20").key(Code::enter);
    dialog.run();
    EXPECT_EQ(dialog.messages(), Lines{tooLong});
    EXPECT_EQ(dialog.program.params.outputIntervalTicks, 100);
    EXPECT_EQ(dialog.program.fieldError, 0);
    EXPECT_FALSE(dialog.desktop.isLoaded("Interval"));
}

TEST(IntervalDialog, EscDoesNotCloseIt) {
    Dialog dialog;
    dialog.startUp();
    dialog.open();
    // The box is ticked first, so the unchanged outputEnabled below shows that Esc stores nothing,
    // besides leaving the dialog open.
    dialog.terminal.type(" ").key(Code::esc);
    dialog.run();
    EXPECT_TRUE(dialog.desktop.isShown("Interval"));
    EXPECT_EQ(dialog.program.params.outputEnabled, 0);
    // The preset of 30 seconds is still only text in the field; without OK the parameter keeps its
    // constructed 0.
    EXPECT_EQ(dialog.program.params.outputIntervalTicks, 0);
    EXPECT_EQ(dialog.terminal.beeps, 0);
}

TEST(IntervalDialog, HelpShowsItsTextAndLeavesTheDialogOpen) {
    Dialog dialog;
    dialog.startUp();
    dialog.open();
    // The Tabs go from the check box to the interval, to OK and to Help. Enter there opens the
    // text, and the Enter queued next closes it again.
    dialog.terminal.key(Code::tab).key(Code::tab).key(Code::tab).key(Code::enter);
    dialog.terminal.key(Code::enter);
    dialog.run();
    // One screen is recorded before the first key and one after each of the five keys, which makes
    // six. The help text is the screen after the fourth key, index 4. ASSERT stops the test here
    // if that screen might not exist.
    ASSERT_EQ(dialog.terminal.screens.size(), 6u);
    EXPECT_EQ(dialog.terminal.region(1, 3, 22, 74, 4),
              (Lines{
                  "┌───────────────────────── Output file details ──────────────────────────┐",
                  "│                                                                        │",
                  "│ The output file may be toggled on or off (with the <SPACE> bar). When  │",
                  "│ activated, colony and antibiotic details are written repeatedly (at a  │",
                  "│ user defined interval) to a text file: 'OUTPUT.DAT'. Note that this    │",
                  "│ may well slow down the simulation. Each line of the text file contains │",
                  "│ the following data, delimited by commas:                               │",
                  "│                                                                        │",
                  "│ Time, number alive, number natural deaths, number antibiotic deaths,   │",
                  "│ antibiotic level, number with lifespan gene #1, gene #2, gene #3,      │",
                  "│ number with breeder gene #1, gene #2, gene #3, number with motility    │",
                  "│ gene #1, gene #2, gene #3, number having no antibiotic resistance,     │",
                  "│ number having antibiotic resistance                                    │",
                  "│ Note 'OUTPUT.DAT' is started afresh every time the program is started: │",
                  "│ the previous one, if not empty, is kept as 'OUTPUT.DAT.1' (replacing   │",
                  "│ an older one). If you wish to retain the results of a run for longer,  │",
                  "│ save the file under another name.                                      │",
                  "│                                                                        │",
                  "│                               ╔════════╗                               │",
                  "│                               ║   OK   ║                               │",
                  "│                               ╚════════╝                               │",
                  "└────────────────────────────────────────────────────────────────────────┘",
              }));
    EXPECT_TRUE(dialog.desktop.isShown("Interval"));
    EXPECT_EQ(dialog.focused(), "Help");
    EXPECT_EQ(dialog.program.params.outputIntervalTicks, 0);
}

}  // namespace
}  // namespace selva::testing
