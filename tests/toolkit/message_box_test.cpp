/*
 * Tests the message box: its size and place, the wrapping of its text, what closes it, and its use
 * over a modal dialog. A call to messageBox does not return until the box is closed, so the
 * closing keys or clicks are queued first. The log shows that the call returned, and the recorded
 * screens show what was drawn.
 */
#include <gtest/gtest.h>

#include "toolkit/desktop_fixture.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Lines = std::vector<std::string>;

class MessageBox : public DesktopTest {
  protected:
    // Shows a message box over the main window; it returns when closed.
    void message(const std::string& text, const std::string& title) {
        desktop.show("Main", ShowMode::modeless);
        desktop.messageBox(text, title);
        // Written only after the box has closed, which gives the tests a sign that the call came
        // back.
        log.push_back("returned");
    }
};

TEST_F(MessageBox, IsCentredWithItsTitleAndAnOkButton) {
    terminal.key(Code::enter);
    message("Row out of range", "Defining the seed");
    // The title sets the width here: 17 letters and 6 cells of border and blanks make 23, more
    // than the text needs. On the 80 x 25 screen that leaves column 28 and row 8, halves rounded
    // down.
    EXPECT_EQ(terminal.region(8, 28, 8, 23), (Lines{
                                                 "┌─ Defining the seed ─┐",
                                                 "│                     │",
                                                 "│ Row out of range    │",
                                                 "│                     │",
                                                 "│     ╔════════╗      │",
                                                 "│     ║   OK   ║      │",
                                                 "│     ╚════════╝      │",
                                                 "└─────────────────────┘",
                                             }));
    EXPECT_EQ(log, (Log{"Load Main", "returned"}));
}

TEST_F(MessageBox, WrapsLongTextAndBreaksLinesAtCharacter13) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += "wrapping words ";
    }
    // Two breaks in a row leave an empty line, while the one at the very end adds no row.
    text += "end.\r\rNext paragraph.\r";
    terminal.key(Code::esc);
    message(text, "");
    // A line holds 72 - 4 = 68 characters, just filled by the first: four times 15 and the 8 of
    // the last word. Five lines of text and seven rows of border, blanks and button make 12.
    EXPECT_EQ(terminal.region(6, 4, 12, 72),
              (Lines{
                  "┌──────────────────────────────────────────────────────────────────────┐",
                  "│                                                                      │",
                  "│ wrapping words wrapping words wrapping words wrapping words wrapping │",
                  "│ words wrapping words wrapping words wrapping words wrapping words    │",
                  "│ wrapping words wrapping words wrapping words end.                    │",
                  "│                                                                      │",
                  "│ Next paragraph.                                                      │",
                  "│                                                                      │",
                  "│                              ╔════════╗                              │",
                  "│                              ║   OK   ║                              │",
                  "│                              ╚════════╝                              │",
                  "└──────────────────────────────────────────────────────────────────────┘",
              }));
    EXPECT_EQ(log, (Log{"Load Main", "returned"}));
}

TEST_F(MessageBox, ClosesOnEnterEscOrAClickOnOk) {
    struct Case {
        const char* what;
        std::function<void(MemoryTerminal&)> close;
    };
    const Case cases[] = {
        {"Enter", [](MemoryTerminal& t) { t.key(Code::enter); }},
        {"Esc", [](MemoryTerminal& t) { t.key(Code::esc); }},
        {"a click on OK", [](MemoryTerminal& t) { t.click(13, 36); }},
        {"a click beside OK does not", [](MemoryTerminal& t) { t.click(13, 32).key(Code::enter); }},
        {"other keys first",
         [](MemoryTerminal& t) { t.type("x").key(Code::tab).key(Code::enter); }},
    };
    for (const Case& c : cases) {
        log.clear();
        c.close(terminal);
        // Must be queued after the closing event, as it stands for the first key that the box
        // should leave alone.
        terminal.ctrl('R');  // reaches the main window only once the box has closed
        message("Row out of range", "");
        EXPECT_EQ(log.back(), "returned") << c.what;
        // The one event left is Ctrl+R. None left would mean that the box swallowed it, and more
        // that the box closed too early.
        EXPECT_EQ(terminal.events.size(), 1u) << c.what;
        terminal.events.clear();
    }
}

TEST_F(MessageBox, AHelpButtonShowsOneOverItsModalDialog) {
    // Four tabs go from ok past peak, zapnorm and cancel to Help.
    terminal.key(Code::tab).key(Code::tab).key(Code::tab).key(Code::tab);
    terminal.key(Code::enter);  // Help
    terminal.key(Code::enter);  // closes the message box
    terminal.key(Code::esc);    // Cancel of the dialog
    desktop.show("Penv", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Penv", "Click Help", "Click cancel"}));
    // The last screen shows the dialog after the box closed, and the one before it still has the
    // box. Esc closes the dialog without drawing another.
    const std::size_t withBox = terminal.screens.size() - 2;
    EXPECT_EQ(terminal.region(8, 22, 3, 36, static_cast<int>(withBox)),
              (Lines{"┌─ Defining antibiotic parameters ─┐", "│                                  │",
                     "│ Levels.                          │"}));
}

}  // namespace
}  // namespace selva::testing
