/*
 * Drives the test forms with queued keys and checks where the focus goes and which procedure a key
 * sets off. Keys are queued before the form is shown, because run() and a modal show work through
 * the queue before they return. Modeless cases then look at the form's state or the recorded
 * cursors. Modal cases close the form and look at the log its procedures wrote.
 */
#include <gtest/gtest.h>

#include "toolkit/desktop_fixture.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;

class Focus : public DesktopTest {
  protected:
    std::string focused(const std::string& form) {
        const FormState& f = desktop.load(form);
        // A negative focus means that no control has it, and must be caught before it is used as
        // an index.
        return f.focus < 0 ? "" : f.controls[static_cast<std::size_t>(f.focus)].row->name;
    }
};

TEST_F(Focus, TabAndShiftTabFollowTheTabOrderRoundTheForm) {
    // Penv's tab order: ok, peak, zapnorm (in the frame), cancel, Help; labels never.
    struct Case {
        int tabs;
        int backTabs;
        const char* focus;
    };
    const Case cases[] = {
        {0, 0, "ok"}, {1, 0, "peak"}, {2, 0, "zapnorm"}, {3, 0, "cancel"},  {4, 0, "Help"},
        {5, 0, "ok"}, {0, 1, "Help"}, {0, 2, "cancel"},  {3, 1, "zapnorm"},
    };
    for (const Case& c : cases) {
        // A new desktop puts the focus back on ok for each case; the terminal is shared, its queue
        // emptied by the run before.
        Desktop d{terminal};
        for (FormDefinition& form : allForms(log)) {
            d.add(std::move(form));
        }
        for (int i = 0; i < c.tabs; ++i) {
            terminal.key(Code::tab);
        }
        // The back tabs come after the tabs: 3 and 1 go to cancel and back to zapnorm. With five
        // stops, 5 tabs end on ok again.
        for (int i = 0; i < c.backTabs; ++i) {
            terminal.key(Code::backTab);
        }
        d.show("Penv", ShowMode::modeless);
        d.run();
        const FormState& f = d.load("Penv");
        EXPECT_EQ(f.controls[static_cast<std::size_t>(f.focus)].row->name, c.focus)
            << c.tabs << " tabs, " << c.backTabs << " back";
    }
}

TEST_F(Focus, TheFocusedTextBoxShowsTheCursorAndOthersHideIt) {
    terminal.key(Code::tab).key(Code::tab).key(Code::end);
    desktop.show("Penv", ShowMode::modeless);
    desktop.run();
    // One cursor is recorded for the first screen and one for each of the three keys. The last
    // number in each expected column is the length of the text before the cursor.
    ASSERT_EQ(terminal.cursors.size(), 4u);
    EXPECT_EQ(terminal.cursors[0], std::nullopt);                    // on the OK button
    EXPECT_EQ(terminal.cursors[1], (CursorAt{4, 23 + 20 + 4}));      // after "1000" in peak
    EXPECT_EQ(terminal.cursors[3], (CursorAt{7, 23 + 2 + 18 + 2}));  // after "20" in zapnorm
}

TEST_F(Focus, AProcedureSetsTheFocusAndTheFormShowsWithIt) {
    control("Penv", "zapnorm").setFocus();
    EXPECT_EQ(log, (Log{"Load Penv"}));  // touching the control loaded the form
    desktop.show("Penv", ShowMode::modeless);
    desktop.run();
    // Showing the form keeps the state loaded earlier, so the focus is not put back on ok.
    EXPECT_EQ(focused("Penv"), "zapnorm");
}

TEST_F(Focus, EnterSpaceAndEscPressTheRightButton) {
    struct Case {
        const char* what;
        std::vector<KeyPress> keys;
        Log clicks;
    };
    const Case cases[] = {
        {"Enter on a text box presses the default button",
         {{Code::tab}, {Code::enter}},
         {"Click ok", "peak=1000"}},
        {"Enter on a focused button presses that button",
         {{Code::tab}, {Code::tab}, {Code::tab}, {Code::enter}},
         {"Click cancel"}},
        {"Space presses the focused button",
         {{Code::backTab}, {Code::backTab}, {Code::character, ' '}},
         {"Click cancel"}},
        {"Space in a text box is typed",
         {{Code::tab}, {Code::end}, {Code::character, ' '}, {Code::character, '5'}, {Code::enter}},
         {"Click ok", "peak=1000 5"}},
        {"Esc presses the cancel button", {{Code::tab}, {Code::esc}}, {"Click cancel"}},
    };
    for (const Case& c : cases) {
        log.clear();
        for (const KeyPress& key : c.keys) {
            terminal.key(key.code, key.ch);
        }
        // Returns once the pressed button's procedure has closed the form, so the next case loads
        // it anew with its first texts and focus.
        desktop.show("Penv", ShowMode::modal);
        EXPECT_FALSE(desktop.isLoaded("Penv")) << c.what;
        log.erase(log.begin());  // its Load
        EXPECT_EQ(log, c.clicks) << c.what;
        terminal.events.clear();
    }
}

TEST_F(Focus, EscDoesNothingWithoutACancelButton) {
    terminal.key(Code::esc).key(Code::tab).key(Code::esc);
    desktop.show("Interval", ShowMode::modeless);
    desktop.run();
    EXPECT_TRUE(desktop.isShown("Interval"));
    EXPECT_EQ(log, (Log{"Load Interval"}));
    EXPECT_EQ(terminal.beeps, 0);
}

TEST_F(Focus, SpaceTogglesTheCheckBox) {
    terminal.type(" ").key(Code::enter);
    desktop.show("Interval", ShowMode::modal);
    // The second round starts from a fresh load: off, on, off gives enabled=0. Had the first
    // round's tick survived, two spaces would have ended at 1.
    terminal.type("  ").key(Code::enter);
    desktop.show("Interval", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Interval", "Click Command1", "enabled=1 interval=", "Load Interval",
                        "Click Command1", "enabled=0 interval="}));
}

}  // namespace
}  // namespace selva::testing
