/*
 * Plays scripted keys against a modal form and checks what the access letters in its captions do.
 * A test queues its keys on the terminal first, since play() works through them before it returns;
 * the handlers note their names in clicks, whose order is then compared, and the screen is read
 * back from the terminal.
 */
#include <gtest/gtest.h>

#include "support/memory_terminal.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {
namespace {

using enum ControlKind;

// A text box, a check box and three buttons, three of them with access letters, one of those
// after a punctuation mark marked as if it were one.
class AccessKeys : public ::testing::Test {
  protected:
    AccessKeys() {
        FormTable table{"Access", "Access", 2, 2, 12, 40, 1, 7, 0, false, {}};
        table.controls = {
            {textBox, "Text1", 1, "", 0, 1, 1, 10, 1, 7, 0, ""},
            {checkBox, "Check1", 2, "", 2, 1, 1, 20, 2, 7, 0, "&Log scale"},
            {button, "OK", 3, "", 5, 1, 3, 10, 3, 7, 0, "OK", defaultButton},
            {button, "Chart", 4, "", 5, 14, 3, 10, 4, 7, 0, "&Chart"},
            {button, "More", 5, "", 5, 27, 3, 10, 5, 7, 0, "&+ &More"},
        };
        std::vector<Binding> events{
            {"Check1", Trigger::click, [this](Ui&) { clicks.push_back("Check1"); }},
            {"OK", Trigger::click,
             [this](Ui& ui) {
                 clicks.push_back("OK");
                 ui.unload();
             }},
            {"Chart", Trigger::click, [this](Ui&) { clicks.push_back("Chart"); }},
            {"More", Trigger::click, [this](Ui&) { clicks.push_back("More"); }},
        };
        desktop.add({std::move(table), std::move(events)});
    }

    void play() { desktop.show("Access", ShowMode::modal); }
    int checked() { return ControlRef(desktop, "Access", "Check1").value(); }

    // Members are built in the order they are declared, and desktop is built from terminal, so
    // terminal has to stand first.
    MemoryTerminal terminal;
    Desktop desktop{terminal};
    std::vector<std::string> clicks;
};

// Alt+C clicks Chart but leaves the focus in the text box, so the plain c after it becomes text
// and adds no second click.
TEST_F(AccessKeys, AltAndTheLetterPressTheButtonFromATextBox) {
    terminal.alt('C').type("c");
    play();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Chart"}));
    EXPECT_EQ(ControlRef(desktop, "Access", "Text1").text(), "c") << "a plain c is text there";
}

// Tab moves to the check box; l and L both click it, while x and Esc add nothing to clicks.
TEST_F(AccessKeys, APlainLetterPressesItAwayFromATextBox) {
    terminal.key(KeyPress::Code::tab).type("l").type("L").type("c").type("x");
    terminal.key(KeyPress::Code::esc).key(KeyPress::Code::enter);
    play();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Check1", "Check1", "Chart", "OK"}))
        << "the focus stays on the check box, and Enter still means OK";
    EXPECT_EQ(terminal.beeps, 0);
}

TEST_F(AccessKeys, APunctuationMarkIsNoAccessKeyAndTheLetterAfterItIs) {
    terminal.alt('+').type("+").alt('M').type("m");
    play();
    EXPECT_EQ(clicks, (std::vector<std::string>{"More"}));
    EXPECT_EQ(ControlRef(desktop, "Access", "Text1").text(), "+m");
    // A control's place counts from inside the form's border: column 2 + 1 + 27 = 30.
    EXPECT_EQ(terminal.region(9, 30, 1, 10)[0], "│ + More │");
    EXPECT_EQ(terminal.colourRegion(9, 32, 1, 3)[0], "070747") << "M in red, not the +";
}

TEST_F(AccessKeys, TheCaptionShowsItsLetterLitWithoutTheAmpersand) {
    // Alt+L ticks the box with the focus still in the text box; Tab then brings the focus to it.
    // The reads with a last argument of 1 show it before that, unfocused.
    terminal.alt('L').key(KeyPress::Code::tab);
    play();
    EXPECT_EQ(terminal.region(5, 4, 1, 16, 1)[0], "[X] Log scale   ");
    EXPECT_EQ(terminal.region(9, 17, 1, 10, 1)[0], "│ Chart  │");
    EXPECT_EQ(terminal.colourRegion(5, 8, 1, 2, 1)[0], "4707") << "L in red";
    EXPECT_EQ(terminal.colourRegion(9, 19, 1, 2, 1)[0], "4707");
    EXPECT_EQ(terminal.colourRegion(5, 8, 1, 2)[0], "f070") << "focused: lit, L in white";
    EXPECT_EQ(checked(), 1);
}

}  // namespace
}  // namespace selva::testing
