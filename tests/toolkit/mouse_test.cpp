/*
 * Plays mouse clicks at fixed screen cells and checks which control, list item, menu or window
 * they reach. A modal show reads the queued events itself and returns once its form is unloaded,
 * so the log can be checked straight after it. A modeless show leaves the events waiting for
 * run(). The coordinates follow from the form tables: border first, then the menu bar if there is
 * one, then the client rows.
 */
#include <gtest/gtest.h>

#include "toolkit/desktop_fixture.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;

class Mouse : public DesktopTest {};

TEST_F(Mouse, AButtonIsPressedWhereTheButtonIsReleased) {
    // Press and release fall on different buttons, so the two events are queued by hand; the last
    // member is false for the press and true for the release.
    terminal.events.push_back({Event::Kind::mouse, {}, {18, 28, false}});  // on OK
    terminal.events.push_back({Event::Kind::mouse, {}, {18, 38, true}});   // on Cancel
    desktop.show("Penv", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Penv", "Click cancel"}));
    terminal.click(18, 28);
    desktop.show("Penv", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Penv", "Click cancel", "Load Penv", "Click ok", "peak=1000"}));
}

TEST_F(Mouse, AClickOnATextBoxPutsTheCursorUnderIt) {
    // The box starts at column 43, so column 45 puts the cursor at 2 and "1000" becomes "105000"
    // with its 5 inserted there: "10" + "5" + "00" is "10500". Column 50 is past those five
    // characters, so the 6 goes on the end. Enter presses the default button, OK.
    terminal.click(4, 45).type("5").click(4, 50).type("6").key(Code::enter);
    desktop.show("Penv", ShowMode::modal);
    // The second click is past the end of the text: the cursor goes to its end.
    EXPECT_EQ(log, (Log{"Load Penv", "Click ok", "peak=105006"}));
}

TEST_F(Mouse, AClickTogglesTheCheckBox) {
    // Three clicks on the check box, at either end of its caption, leave it on; the fourth is on
    // OK.
    terminal.click(9, 30).click(9, 45).click(9, 30).click(14, 30);
    desktop.show("Interval", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Interval", "Click Command1", "enabled=1 interval="}));
}

TEST_F(Mouse, AClickOpensAListAndChoosesAnItem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> clicks;
        const char* chosen;
    };
    // The box is on row 11, the list's border on row 12 and the items on rows 13 to 15, sorted as
    // Long, Medium, Short. Load has chosen Medium, which stays when no item is clicked.
    const Case cases[] = {
        {"open, then the third item", {{11, 40}, {15, 40}}, "Short"},
        {"open, then the first item", {{11, 56}, {13, 36}}, "Long"},
        {"open, then outside the list", {{11, 40}, {8, 30}}, "Medium"},
        {"open and close on the box", {{11, 40}, {11, 40}}, "Medium"},
        {"a click on the list's border", {{11, 40}, {16, 40}}, "Medium"},
    };
    for (const Case& c : cases) {
        log.clear();
        for (const auto& [row, column] : c.clicks) {
            terminal.click(row, column);
        }
        terminal.key(Code::enter);
        desktop.show("Seed", ShowMode::modal);
        // ASSERT ends the test here, since log[2] below would be out of range in a shorter log.
        ASSERT_EQ(log.size(), 3u) << c.what;
        EXPECT_EQ(log[2], std::string("13,40,") + c.chosen + ",No") << c.what;
        terminal.events.clear();
    }
}

TEST_F(Mouse, AnItemOfAListHangingBelowItsFormCanBeClicked) {
    for (const char* name : {"Tiny", "Ultra", "Vast", "Wide", "Zero"}) {
        // Naming a control loads its form first, so these five join the three items added by Load,
        // and Zero sorts last.
        control("Seed", "Combo1").addItem(name);
    }
    // Seed ends on row 19; the eight items show on rows 13 to 20.
    terminal.click(11, 40).click(20, 40).key(Code::enter);
    desktop.show("Seed", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Seed", "Click Command1", "13,40,Zero,No"}));
}

TEST_F(Mouse, AClickOpensAMenuAndChoosesItsItem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> clicks;
        Log clicked;
    };
    const Case cases[] = {
        {"title, then item", {{4, 27}, {6, 30}}, {"Click ccolony"}},
        {"title, another title, item", {{4, 27}, {4, 15}, {7, 20}}, {"Click cseed", "Load Seed"}},
        {"title twice closes it", {{4, 27}, {4, 27}, {6, 30}}, {}},
        {"a click elsewhere closes it", {{4, 27}, {15, 15}, {6, 30}}, {}},
    };
    for (const Case& c : cases) {
        Desktop d{terminal};
        for (FormDefinition& form : allForms(log)) {
            d.add(std::move(form));
        }
        for (const auto& [row, column] : c.clicks) {
            terminal.click(row, column);
        }
        d.show("Main", ShowMode::modeless);
        log.clear();
        d.run();
        EXPECT_EQ(log, c.clicked) << c.what;
    }
}

TEST_F(Mouse, AClickRaisesAModelessWindowButNotPastAModalOne) {
    // Cell 18,15 belongs to Main but lies left of Seed. Ctrl+R would reach Main's menu from a
    // modeless dialog anyway, so it is activeForm() that shows the window was raised.
    terminal.click(18, 15).ctrl('R');
    desktop.show("Main", ShowMode::modeless);
    desktop.show("Seed", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(desktop.activeForm(), "Main");
    EXPECT_EQ(log, (Log{"Load Main", "Load Seed", "Click ccolony"}));

    Desktop d{terminal};
    for (FormDefinition& form : allForms(log)) {
        d.add(std::move(form));
    }
    log.clear();
    // The first click falls on Penv, which covers Main's Run title, and the second on the part of
    // Main still in sight. Neither leaves a trace in the log, and Esc then presses Cancel.
    terminal.click(4, 27).click(18, 15).key(Code::esc);
    d.show("Main", ShowMode::modeless);
    d.show("Penv", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Main", "Load Penv", "Click cancel"}));
}

TEST_F(Mouse, AControlOnTheFirstClientRowIsClickedThereAndNotOnTheBorder) {
    // Find's top border is row 3; its text box and button start on row 4.
    terminal.click(3, 45).type("x").click(4, 45).type("y").click(4, 60);
    desktop.show("Find", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Click Go", "text=y"}));
}

TEST_F(Mouse, AMenuWindowsOwnControlsAreClickedBelowItsBar) {
    // Tools' bar is row 15, its first client row 16. While the menu is open, the cell over the
    // button is the menu's item.
    terminal.click(16, 20).click(17, 6).click(15, 6).click(17, 6).click(15, 20).click(20, 6);
    terminal.type("ab");
    desktop.show("Tools", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(log, (Log{"Click Check1", "Click Apply", "Click cclose"}));
    EXPECT_EQ(control("Tools", "Check1").value(), 1);
    EXPECT_EQ(control("Tools", "Text1").text(), "ab");
}

TEST_F(Mouse, TheControlBoxClosesTheForm) {
    // Cell 4,23 is on Seed's top border. Closing this way does not run the Cancel button's Click,
    // so the log holds the load alone.
    terminal.click(4, 23);
    desktop.show("Seed", ShowMode::modal);
    EXPECT_FALSE(desktop.isLoaded("Seed"));
    EXPECT_EQ(log, (Log{"Load Seed"}));
}

}  // namespace
}  // namespace selva::testing
