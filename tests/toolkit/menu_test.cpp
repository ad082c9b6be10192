/*
 * Checks how a menu caption is split into text, access letter and shortcut, and how the menus
 * built from such captions answer the keyboard. The key tests queue their presses first, show Main
 * modeless and let run() use them up. What was chosen is then read from the log that the test
 * forms' procedures write. The last test compares the cells and colours of an open menu.
 */
#include "ui/toolkit/menu_text.hpp"

#include <gtest/gtest.h>

#include "toolkit/desktop_fixture.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;

TEST(MenuText, SplitsTheAccessLetterAndTheShortcut) {
    struct Case {
        const char* caption;
        const char* text;
        char access;
        int accessAt;
        const char* shortcutText;
        char ctrl;
    };
    // accessAt counts in the finished text, after each "&" mark is dropped and "&&" has become one
    // "&": in "Fish & chips" the c is at 7. The access letter is given in upper case even where
    // the caption has a small one. An access of 0 with accessAt -1 means there is none.
    const Case cases[] = {
        {"&Genes\tCtrl+G", "Genes", 'G', 0, "Ctrl+G", 'G'},
        {"Run &Colony\tCtrl+R", "Run Colony", 'C', 4, "Ctrl+R", 'R'},
        {"E&xit\tCtrl+X", "Exit", 'X', 1, "Ctrl+X", 'X'},
        {"&Output File", "Output File", 'O', 0, "", 0},
        {"Fish && &chips", "Fish & chips", 'C', 7, "", 0},
        {"Plain\tF5", "Plain", 0, -1, "F5", 0},
        // No key reaches a punctuation mark: its "&" goes, and a later letter is the key.
        {"Why&? &Help", "Why? Help", 'H', 5, "", 0},
        {"&...&More", "...More", 'M', 3, "", 0},
        {"&- Less", "- Less", 0, -1, "", 0},
        {"Step &2", "Step 2", '2', 5, "", 0},
    };
    for (const Case& c : cases) {
        const MenuText m = parseMenuText(c.caption);
        EXPECT_EQ(m.text, c.text) << c.caption;
        EXPECT_EQ(m.access.value_or(0), c.access) << c.caption;
        EXPECT_EQ(m.accessAt, c.accessAt) << c.caption;
        EXPECT_EQ(m.shortcutText, c.shortcutText) << c.caption;
        // Shortcut text and shortcut key are separate results. "F5" is kept as text to show but
        // gives no key, while "Ctrl+G" gives a ctrl press carrying the letter 'G' itself.
        if (c.ctrl) {
            EXPECT_EQ(m.shortcut, (KeyPress{Code::ctrl, static_cast<std::uint8_t>(c.ctrl)}));
        } else {
            EXPECT_EQ(m.shortcut, std::nullopt) << c.caption;
        }
    }
}

class Menus : public DesktopTest {};

TEST_F(Menus, KeysOfTheMenuBar) {
    struct Case {
        const char* what;
        std::vector<KeyPress> keys;
        Log clicks;
    };
    const KeyPress f10{Code::function, 10};
    // An opened menu starts on its first item. After Alt+R, Down and two Ups go from item 0 to 1,
    // 0 and round to 2, which is cexit. Left from Parameters wraps to Help, where the first Enter
    // chooses cabout and the second is left for its message box.
    const Case cases[] = {
        {"F10, Right, Down opens Run, Enter chooses its first item",
         {f10, {Code::right}, {Code::down}, {Code::enter}},
         {"Click ccolony"}},
        {"Alt+letter opens that menu, an access letter chooses",
         {{Code::alt, 'R'}, {Code::character, 'x'}},
         {"Click cexit"}},
        {"the letter's case does not matter",
         {{Code::alt, 'r'}, {Code::character, 'X'}},
         {"Click cexit"}},
        {"Down and Up move in the open menu, wrapping round",
         {{Code::alt, 'R'}, {Code::down}, {Code::up}, {Code::up}, {Code::enter}},
         {"Click cexit"}},
        {"a letter on the active bar opens that menu",
         {f10, {Code::character, 'r'}, {Code::character, 'C'}},
         {"Click ccolony"}},
        {"Left moves to the previous menu and keeps it open",
         {{Code::alt, 'P'}, {Code::left}, {Code::enter}, {Code::enter}},
         {"Click cabout"}},
        {"Esc closes the menus; the next key is the form's",
         {{Code::alt, 'R'}, {Code::esc}, {Code::character, 'c'}, f10, {Code::esc}, {Code::esc}},
         {}},
        {"a letter without an item does nothing", {{Code::alt, 'R'}, {Code::character, 'q'}}, {}},
        {"Alt with a letter no menu has is the form's", {{Code::alt, 'Z'}, {Code::down}}, {}},
        {"Ctrl shortcuts",
         {{Code::ctrl, 'R'}, {Code::ctrl, 'Q'}, {Code::ctrl, 'R'}},
         {"Click ccolony", "Click ccolony"}},
        {"a shortcut works while a modeless dialog has the keys, and so does the bar",
         {{Code::ctrl, 'S'}, {Code::alt, 'R'}, {Code::character, 'c'}},
         {"Click cseed", "Load Seed", "Click ccolony"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own desktop, so no open menu or loaded form carries over; the
        // terminal and the log are shared.
        Desktop d{terminal};
        for (FormDefinition& form : allForms(log)) {
            d.add(std::move(form));
        }
        for (const KeyPress& key : c.keys) {
            terminal.key(key.code, key.ch);
        }
        d.show("Main", ShowMode::modeless);
        // Showing Main has already logged "Load Main". Clearing here leaves just what the keys
        // caused, which can include the loading of another form.
        log.clear();
        d.run();
        EXPECT_EQ(log, c.clicks) << c.what;
        // Presses a case left unread would otherwise be played into the next one.
        terminal.events.clear();
    }
}

TEST_F(Menus, TheOpenMenuShowsItsItemsWithShortcutsOverTheWindows) {
    // Alt+R opens Run on its first item and Down moves the highlight to Output File, on screen row
    // 7.
    terminal.alt('R').key(Code::down);
    desktop.show("Main", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(terminal.region(3, 13, 8, 40), (std::vector<std::string>{
                                                 "┌─────────────────── ☻ Main ☻ ──────────",
                                                 "│ Parameters  Run  Help                 ",
                                                 "│            ┌─────────────────────┐    ",
                                                 "│            │ Run Colony   Ctrl+R │    ",
                                                 "│            │ Output File         │    ",
                                                 "│            │ Exit         Ctrl+X │    ",
                                                 "│            └─────────────────────┘    ",
                                                 "│                                       ",
                                             }));
    // The open title and the highlighted item are lit; access letters stand out.
    EXPECT_EQ(terminal.colourRegion(4, 26, 1, 5)[0], "70f0707070");
    // Two hex digits a cell, foreground then background. These cells are "Run C", so the fifth,
    // 47, is the access letter of Run Colony.
    EXPECT_EQ(terminal.colourRegion(6, 28, 1, 5)[0], "0707070747");
    // The blank before the item is highlighted too; the O in the second cell is its access letter.
    EXPECT_EQ(terminal.colourRegion(7, 27, 1, 3)[0], "70f070");
    // No text cursor is shown while a menu is open.
    EXPECT_EQ(terminal.cursors.back(), std::nullopt);
}

}  // namespace
}  // namespace selva::testing
