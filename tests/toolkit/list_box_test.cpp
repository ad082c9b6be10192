/*
 * Drives a list box with scripted key presses and mouse clicks, then checks which item is chosen,
 * how far the list has scrolled, how often Click ran and how the box is drawn. The events are
 * queued in a MemoryTerminal before the form is shown, and Desktop::run then works through them.
 * Afterwards the choice is read through a ControlRef, and the picture from the terminal's text and
 * colour regions.
 */
#include "ui/toolkit/list_box.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/memory_terminal.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;

// A form of a list box five rows tall holding twelve items, whose Click notes the choice, and
// a button to take the focus from it. The box is at screen rows 3 to 7, columns 12 to 31; its
// scroll bar is column 31.
FormDefinition listForm(std::vector<std::string>& seen) {
    // The top border is on screen row 1 and the left border in column 10, so client cell 0,0 is
    // screen cell 2,11 and the list at 1,1 starts at 3,12. Moving the form shifts the screen
    // numbers in both tests.
    FormTable table{"Choice", "Choice", 1, 10, 12, 30, 1, 7, 0, false, {}};
    table.controls = {
        {ControlKind::listBox, "List1", 1, "", 1, 1, 5, 20, 1, 7, 0, ""},
        {ControlKind::button, "Command1", 2, "", 7, 1, 3, 10, 2, 7, 0, "OK"},
    };
    // Click keeps a reference to seen, so the vector must outlive the desktop that holds the form;
    // the tests declare it first.
    std::vector<Binding> events = {
        {"Choice", Trigger::load,
         [](Ui& ui) {
             for (int k = 0; k < 12; ++k) {
                 ui.control("List1").addItem("item " + std::to_string(k));
             }
             // A choice made from code does not run Click: the case that only presses Up at the
             // top expects no clicks.
             ui.control("List1").select(0);
         }},
        {"List1", Trigger::click,
         [&seen](Ui& ui) { seen.push_back(ui.control("List1").selectedText()); }},
    };
    return {std::move(table), std::move(events)};
}

TEST(ListBox, KeysAndClicksChooseAndTheListScrollsToShowTheChoice) {
    struct Case {
        const char* what;
        std::function<void(MemoryTerminal&)> events;
        int chosen;
        int top;  // the first item shown
        int clicks;
    };
    // The list scrolls just far enough to show the choice: item 6 in five rows needs a top of 6 -
    // 4 = 2, item 11 a top of 7. A page is four items, so PgDn goes 0, 4, 8, 11. Four presses give
    // three clicks because the last one changes nothing.
    const Case cases[] = {
        {"Down six times",
         [](MemoryTerminal& t) {
             for (int i = 0; i < 6; ++i)
                 t.key(Code::down);
         },
         6, 2, 6},
        {"Up at the top changes nothing", [](MemoryTerminal& t) { t.key(Code::up); }, 0, 0, 0},
        {"End", [](MemoryTerminal& t) { t.key(Code::end); }, 11, 7, 1},
        {"End, then Up stays on the page",
         [](MemoryTerminal& t) { t.key(Code::end).key(Code::up); }, 10, 7, 2},
        {"End, then Home", [](MemoryTerminal& t) { t.key(Code::end).key(Code::home); }, 0, 0, 2},
        {"PgDn keeps the last of the page in view",
         [](MemoryTerminal& t) { t.key(Code::pageDown); }, 4, 0, 1},
        {"PgDn twice", [](MemoryTerminal& t) { t.key(Code::pageDown).key(Code::pageDown); }, 8, 4,
         2},
        {"PgDn past the end",
         [](MemoryTerminal& t) {
             for (int i = 0; i < 4; ++i)
                 t.key(Code::pageDown);
         },
         11, 7, 3},
        {"End, then PgUp", [](MemoryTerminal& t) { t.key(Code::end).key(Code::pageUp); }, 7, 7, 2},
        {"a click on the third row", [](MemoryTerminal& t) { t.click(5, 15); }, 2, 0, 1},
        {"a click on the first row of a scrolled list",
         [](MemoryTerminal& t) { t.key(Code::end).click(3, 15); }, 7, 7, 2},
        {"the scroll bar's lower arrow", [](MemoryTerminal& t) { t.click(7, 31); }, 1, 0, 1},
        {"the scroll bar's upper arrow after End",
         [](MemoryTerminal& t) { t.key(Code::end).click(3, 31); }, 10, 7, 2},
        {"the lower track pages down", [](MemoryTerminal& t) { t.click(6, 31); }, 4, 0, 1},
        {"keys on the button leave the list alone",
         [](MemoryTerminal& t) { t.key(Code::tab).key(Code::down).key(Code::end); }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> seen;
        MemoryTerminal terminal;
        Desktop desktop{terminal};
        desktop.add(listForm(seen));
        c.events(terminal);
        desktop.show("Choice", ShowMode::modeless);
        desktop.run();
        EXPECT_EQ(ControlRef(desktop, "Choice", "List1").selectedIndex(), c.chosen);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.clicks));
        // Nineteen columns, because the twentieth column of the box is the scroll bar.
        const std::vector<std::string> shown = terminal.region(3, 12, 5, 19);
        for (int i = 0; i < 5; ++i) {
            std::string item = "item " + std::to_string(c.top + i);
            // Padding to the full width also checks that the cells after the item's text are
            // blank.
            item.resize(19, ' ');
            EXPECT_EQ(shown[static_cast<std::size_t>(i)], item) << "row " << i;
        }
    }
}

TEST(ListBox, ShowsTheChoiceReversedWhileFocusedAndAScrollBar) {
    std::vector<std::string> seen;
    MemoryTerminal terminal;
    Desktop desktop{terminal};
    desktop.add(listForm(seen));
    // Down chooses item 1, on screen row 4; Tab then gives the button the focus.
    terminal.key(Code::down).key(Code::tab);
    desktop.show("Choice", ShowMode::modeless);
    desktop.run();
    // The last argument picks an earlier picture: 1 is the screen after Down and before Tab.
    // Without it the final screen is read.
    const std::vector<std::string> focused = terminal.colourRegion(3, 12, 3, 1, 1);
    const std::vector<std::string> unfocused = terminal.colourRegion(3, 12, 3, 1);
    EXPECT_NE(focused[1], focused[0]) << "the choice stands out";
    EXPECT_NE(unfocused[1], unfocused[0]) << "the choice still shows without the focus";
    EXPECT_NE(unfocused[1], focused[1]);
    const std::vector<std::string> bar = terminal.region(3, 31, 5, 1);
    EXPECT_EQ(bar, (std::vector<std::string>{"↑", "█", "░", "░", "↓"}));
}

}  // namespace
}  // namespace selva::testing
