#include <gtest/gtest.h>

#include <stdexcept>

#include "toolkit/desktop_fixture.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;

class Windows : public DesktopTest {};

TEST_F(Windows, LoadRunsBeforeTheFormFirstShows) {
    desktop.show("Penv", ShowMode::modeless);
    EXPECT_EQ(log, (Log{"Load Penv"}));
    desktop.run();
    EXPECT_EQ(terminal.region(4, 43, 1, 4, 0)[0], "1000");
}

TEST_F(Windows, AModalShowReturnsOnlyOnceTheFormIsUnloaded) {
    terminal.key(Code::tab).type("5").key(Code::esc).type("x");
    desktop.show("Penv", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Penv", "Click cancel"}));
    EXPECT_FALSE(desktop.isLoaded("Penv"));
    EXPECT_EQ(terminal.events.size(), 1u);   // the loop ended at the Esc
    EXPECT_EQ(terminal.screens.size(), 3u);  // one present for each event read
}

// A procedure of a modal form that hides it and shows it again, as one that runs something
// full screen under it does: the earlier show goes on waiting, the second returns at once.
TEST(ModalWindows, ShowingAWaitingFormAgainPutsItBackOnTopAndReturns) {
    Log log;
    FormTable table{"Outer", "Outer", 2, 10, 8, 30, 1, 7, 0, false, {}};
    table.controls = {
        {ControlKind::button, "Command1", 1, "", 1, 1, 3, 10, 1, 7, 0, "Again", defaultButton},
        {ControlKind::button, "Command2", 2, "", 1, 12, 3, 10, 2, 7, 0, "Close", cancelButton},
    };
    std::vector<Binding> events = {
        {"Command1", Trigger::click,
         [&log](Ui& ui) {
             ui.hide();
             ui.show("Outer", ShowMode::modal);
             log.push_back("back on top");
         }},
        {"Command2", Trigger::click,
         [&log](Ui& ui) {
             log.push_back("closed");
             ui.unload();
         }},
    };
    MemoryTerminal terminal;
    Desktop desktop{terminal};
    desktop.add({std::move(table), std::move(events)});
    terminal.key(Code::enter).key(Code::esc).type("x");
    desktop.show("Outer", ShowMode::modal);
    EXPECT_EQ(log, (Log{"back on top", "closed"}));
    EXPECT_EQ(terminal.events.size(), 1u) << "the first show ended at the Esc";
    // Its wait over, a later modal show waits again.
    terminal.key(Code::esc);
    desktop.show("Outer", ShowMode::modal);
    EXPECT_EQ(log, (Log{"back on top", "closed", "closed"}));
}

TEST_F(Windows, AModelessShowReturnsAtOnce) {
    terminal.key(Code::esc);
    desktop.show("Main", ShowMode::modeless);
    desktop.show("Seed", ShowMode::modeless);
    EXPECT_EQ(terminal.events.size(), 1u);
    EXPECT_EQ(desktop.activeForm(), "Seed");
    desktop.run();
    EXPECT_EQ(log, (Log{"Load Main", "Load Seed", "Click Command2"}));
    EXPECT_EQ(desktop.activeForm(), "Main");
}

TEST_F(Windows, HideKeepsTheFormLoadedAndUnloadForgetsIt) {
    control("Penv", "peak").setText("77");
    desktop.show("Penv", ShowMode::modeless);
    desktop.hide("Penv");
    EXPECT_TRUE(desktop.isLoaded("Penv"));
    EXPECT_FALSE(desktop.isShown("Penv"));
    desktop.show("Penv", ShowMode::modeless);
    EXPECT_EQ(control("Penv", "peak").text(), "77");
    desktop.unload("Penv");
    EXPECT_FALSE(desktop.isShown("Penv"));
    EXPECT_EQ(control("Penv", "peak").text(), "1000");
    EXPECT_EQ(log, (Log{"Load Penv", "Load Penv"}));
}

TEST_F(Windows, TouchingAControlLoadsItsFormWithoutShowingIt) {
    control("interval", "TEXT1").setText("30");
    EXPECT_EQ(log, (Log{"Load Interval"}));
    EXPECT_TRUE(desktop.isLoaded("Interval"));
    EXPECT_FALSE(desktop.isShown("Interval"));
    terminal.key(Code::enter);
    desktop.show("Interval", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Interval", "Click Command1", "enabled=0 interval=30"}));
}

TEST_F(Windows, UnknownFormsAndControlsAreProgrammingErrors) {
    EXPECT_THROW(desktop.show("Nowhere", ShowMode::modeless), std::out_of_range);
    EXPECT_THROW(control("Penv", "nothing").text(), std::out_of_range);
}

TEST_F(Windows, AFormIsReplacedOnlyWhileItIsNotLoaded) {
    const auto named = [](const char* caption) {
        return FormDefinition{{"Other", caption, 5, 5, 5, 20, 1, 7, 0, false, {}}, {}};
    };
    desktop.add(named("First"));
    desktop.add(named("Second"));
    EXPECT_EQ(desktop.load("Other").table().caption, "Second");
    try {
        desktop.add(named("Third"));
        ADD_FAILURE() << "a loaded form was replaced";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "form Other is loaded: it cannot be replaced");
    }
    EXPECT_EQ(desktop.load("Other").table().caption, "Second") << "the loaded form is intact";
    desktop.unload("Other");
    desktop.add(named("Third"));
    EXPECT_EQ(desktop.load("Other").table().caption, "Third");
}

TEST_F(Windows, AModalDialogTakesTheKeysUntilItCloses) {
    // Ctrl+R belongs to Main's menu, which the modal dialog over it blocks; after the dialog
    // closes the shortcut works again and the procedure that showed the dialog goes on.
    terminal.ctrl('G').ctrl('R').fkey(10).key(Code::esc).ctrl('R');
    desktop.show("Main", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(log, (Log{"Load Main", "Click cgenes", "Load Penv", "Click cancel", "Penv closed",
                        "Click ccolony"}));
}

TEST_F(Windows, AModelessDialogTakesTheKeysWhileTheMainWindowKeepsItsMenu) {
    terminal.ctrl('S').key(Code::tab).type("9").ctrl('R').key(Code::enter);
    desktop.show("Main", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(log, (Log{"Load Main", "Click cseed", "Load Seed", "Click ccolony", "Click Command1",
                        "9,40,Medium,No"}));
    EXPECT_EQ(desktop.activeForm(), "Main");
}

// The Seed dialog's top left corner, where it lies over the main window.
std::string seedCorner(const MemoryTerminal& terminal, int screen = -1) {
    return terminal.region(4, 21, 1, 4, screen)[0];
}

TEST_F(Windows, AModelessDialogStaysAboveTheWindowThatOpenedIt) {
    // A click on the main window, clear of the dialog, gives the main window the keys: Tab and
    // typing reach no field of the dialog, while the main window's menu still works. A click
    // on the dialog, where it lies over the main window, is the dialog's.
    terminal.ctrl('S').click(10, 15).key(Code::tab).type("9").ctrl('R');
    terminal.click(6, 35).type("7").key(Code::enter);
    desktop.show("Main", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(seedCorner(terminal, 6), "┌[■]") << "after the click on the main window";
    EXPECT_EQ(log, (Log{"Load Main", "Click cseed", "Load Seed", "Click ccolony", "Click Command1",
                        "713,40,Medium,No"}));
}

TEST_F(Windows, AnOwnerHiddenAndShownAgainIsStillUnderItsDialogs) {
    // What a run does: the main window goes, the run's screen comes, the main window is back.
    desktop.show("Main", ShowMode::modeless);
    desktop.show("Seed", ShowMode::modeless, "Main");
    desktop.show("Interval", ShowMode::modeless, "Main");
    desktop.hide("Main");
    desktop.show("Main", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(desktop.activeForm(), "Main");
    EXPECT_EQ(seedCorner(terminal), "┌[■]");
    // The dialog that last had the keys is the upper one.
    EXPECT_EQ(terminal.region(7, 25, 1, 4)[0], "╔[■]");
}

TEST_F(Windows, AModalDialogGoesAboveTheModelessOnes) {
    terminal.ctrl('S').click(10, 15).ctrl('G');
    desktop.show("Main", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(desktop.activeForm(), "Penv");
    EXPECT_EQ(seedCorner(terminal), "┌│  ") << "the Seed dialog's corner, then the Penv";
}

TEST_F(Windows, NoFormComesToOwnItself) {
    desktop.show("Main", ShowMode::modeless);
    desktop.show("Seed", ShowMode::modeless, "Main");
    desktop.show("Main", ShowMode::modeless, "Seed");
    desktop.run();
    // Both are drawn, the dialog above.
    EXPECT_EQ(terminal.region(3, 13, 1, 3)[0], "┌──");
    EXPECT_EQ(seedCorner(terminal), "┌[■]");
}

TEST_F(Windows, TheEndOfInputLeavesEveryLoop) {
    terminal.ctrl('G');
    desktop.show("Main", ShowMode::modeless);
    desktop.run();
    EXPECT_TRUE(desktop.quitting());
    EXPECT_TRUE(desktop.isShown("Penv"));
    EXPECT_EQ(log, (Log{"Load Main", "Click cgenes", "Load Penv", "Penv closed"}));
}

TEST_F(Windows, AProcedureCanEndTheProgram) {
    terminal.ctrl('X').ctrl('R');
    desktop.show("Main", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(log, (Log{"Load Main", "Click cexit"}));
    EXPECT_EQ(terminal.events.size(), 1u);
}

TEST_F(Windows, TheIntroUnloadsItselfAndShowsTheMainWindow) {
    terminal.key(Code::enter);
    desktop.show("Intro", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(log, (Log{"Load Intro", "Click Command1", "Load Main"}));
    EXPECT_FALSE(desktop.isLoaded("Intro"));
    EXPECT_EQ(desktop.activeForm(), "Main");
    EXPECT_EQ(terminal.region(3, 13, 1, 3)[0], "┌──");
}

TEST_F(Windows, ALoadProcedureThatUnloadsItsOwnFormIsAClearError) {
    desktop.add({{"Gone", "Gone", 5, 5, 5, 20, 1, 7, 0, false, {}},
                 {{"Gone", Trigger::load, [](Ui& ui) { ui.unload(); }}}});
    for (const bool showing : {false, true}) {
        try {
            if (showing) {
                desktop.show("Gone", ShowMode::modeless);
            } else {
                desktop.load("Gone");
            }
            ADD_FAILURE() << "no error, showing " << showing;
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "the Load procedure of form Gone unloaded it");
        }
        EXPECT_FALSE(desktop.isLoaded("Gone"));
        EXPECT_FALSE(desktop.isShown("Gone"));
    }
}

}  // namespace
}  // namespace selva::testing
