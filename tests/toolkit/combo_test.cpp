/*
 * Tests combo boxes at two levels. The first test works on a bare control state, adding and
 * selecting items with no form or terminal. The others queue keys or clicks on a scripted
 * terminal, show a form, and then read the log, the noted choices or the drawn screen; the last
 * one drives a box from code. Together they hold the box to one rule: moving in the open list
 * changes nothing until an item is taken.
 */
#include "ui/toolkit/combo.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/desktop_fixture.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;

// The state keeps a pointer to the row, so the row must outlive it. The tests therefore name their
// rows instead of passing a temporary.
ControlState stateOf(const ControlRow& row) {
    ControlState state;
    state.row = &row;
    return state;
}

ControlRow comboRow(unsigned flags) {
    ControlRow row;
    row.kind = ControlKind::comboBox;
    row.flags = flags;
    return row;
}

TEST(ComboBox, SortedBoxesPutEachItemAtItsPlaceAndKeepTheSelection) {
    const ControlRow sortedRow = comboRow(sorted);
    ControlState box = stateOf(sortedRow);
    for (const char* item : {"Yes", "No", "medium", "Long", "No", "yes"}) {
        addItem(box, item);
        // The list is now No, Yes. The later medium, Long and second No all land before Yes, so
        // the selection has to move from index 1 to 4 to stay on it.
        if (box.items.size() == 2) {
            selectItem(box, 1);  // "Yes"
        }
    }
    // The order ignores case, which puts medium between Long and No; the later yes goes after its
    // equal, Yes.
    EXPECT_EQ(box.items, (std::vector<std::string>{"Long", "medium", "No", "No", "Yes", "yes"}));
    EXPECT_EQ(selectedText(box), "Yes");

    const ControlRow plainRow = comboRow(0);
    ControlState plain = stateOf(plainRow);
    addItem(plain, "b");
    addItem(plain, "a");
    EXPECT_EQ(plain.items, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(selectedText(plain), "");
    // Index 2 is one past the end, so nothing is selected and the index stays -1.
    selectItem(plain, 2);
    EXPECT_EQ(plain.selected, -1);
}

class ComboOnAForm : public DesktopTest {
  protected:
    // Seed's Combo1 holds Long, Medium, Short with Medium chosen; it is the fourth in tab order.
    void toCombo1() { terminal.key(Code::tab).key(Code::tab).key(Code::tab); }
    std::string chosen() { return control("Seed", "Combo1").selectedText(); }
};

TEST_F(ComboOnAForm, KeysOnTheClosedAndTheOpenList) {
    struct Case {
        const char* what;
        std::vector<KeyPress> keys;
        const char* chosen;
    };
    const Case cases[] = {
        {"Down on the closed box", {{Code::down}}, "Short"},
        {"Down stops at the last", {{Code::down}, {Code::down}}, "Short"},
        {"Up on the closed box", {{Code::up}, {Code::up}}, "Long"},
        {"open, Down, Enter", {{Code::openList}, {Code::down}, {Code::enter}}, "Short"},
        {"open, Up, Esc leaves it", {{Code::openList}, {Code::up}, {Code::esc}}, "Medium"},
        {"Enter in the open list is the list's",
         {{Code::openList}, {Code::up}, {Code::enter}},
         "Long"},
    };
    for (const Case& c : cases) {
        // OK unloaded the form in the case before, so it opens with Medium chosen again. The log
        // is emptied because its third entry is read below.
        log.clear();
        toCombo1();
        for (const KeyPress& key : c.keys) {
            terminal.key(key.code, key.ch);
        }
        // Where a case ends with Enter, the open list took that one, so another is needed to reach
        // OK.
        terminal.key(Code::enter);  // presses OK, which reports the choices and unloads
        desktop.show("Seed", ShowMode::modal);
        ASSERT_EQ(log.size(), 3u) << c.what;
        EXPECT_EQ(log[2], std::string("13,40,") + c.chosen + ",No") << c.what;
    }
}

TEST_F(ComboOnAForm, TheOpenListDropsBelowTheBoxWithTheHighlight) {
    toCombo1();
    terminal.key(Code::openList).key(Code::up);
    desktop.show("Seed", ShowMode::modeless);
    desktop.run();
    // Up moved only the highlight, to Long; the box itself still shows Medium.
    EXPECT_EQ(terminal.region(11, 35, 6, 23), (std::vector<std::string>{
                                                  "Medium                ↓",
                                                  "┌─────────────────────┐",
                                                  "│Long                 │",
                                                  "│Medium               │",
                                                  "│Short                │",
                                                  "└─────────────────────┘",
                                              }));
    EXPECT_EQ(terminal.colourRegion(13, 36, 1, 1)[0], "70");
    EXPECT_EQ(terminal.colourRegion(14, 36, 1, 1)[0], "07");
    // No cursor is shown while the list is open.
    EXPECT_EQ(terminal.cursors.back(), std::nullopt);
}

// A form of one combo box whose Click notes the choice.
FormDefinition choiceForm(std::vector<std::string>& seen) {
    FormTable table{"Choice", "Choice", 2, 10, 8, 30, 1, 7, 0, false, {}};
    table.controls = {
        {ControlKind::comboBox, "Combo1", 1, "", 1, 1, 1, 20, 1, 7, 0, ""},
    };
    std::vector<Binding> events = {
        {"Choice", Trigger::load,
         [](Ui& ui) {
             for (const char* item : {"one", "two", "three"}) {
                 ui.control("Combo1").addItem(item);
             }
             // Chooses "one" during the load. This must not count as a click: the case of Up on
             // the top item expects nothing noted.
             ui.control("Combo1").select(0);
         }},
        {"Combo1", Trigger::click,
         [&seen](Ui& ui) { seen.push_back(ui.control("Combo1").selectedText()); }},
    };
    return {std::move(table), std::move(events)};
}

TEST(ComboClick, ComesWhenTheChoiceChanges) {
    struct Case {
        const char* what;
        std::function<void(MemoryTerminal&)> events;
        std::vector<std::string> seen;
    };
    // The third Down finds the last item already chosen and notes nothing. The open list has its
    // border on row 5 and its items on rows 6 to 8, so the click on row 8 takes "three".
    const Case cases[] = {
        {"Down, Down, Down",
         [](MemoryTerminal& t) { t.key(Code::down).key(Code::down).key(Code::down); },
         {"two", "three"}},
        {"Up on the top item changes nothing", [](MemoryTerminal& t) { t.key(Code::up); }, {}},
        {"open, Down, Enter",
         [](MemoryTerminal& t) { t.key(Code::openList).key(Code::down).key(Code::enter); },
         {"two"}},
        {"open, Down, Esc",
         [](MemoryTerminal& t) { t.key(Code::openList).key(Code::down).key(Code::esc); },
         {}},
        // The box is at screen row 4, columns 12 to 31; its list opens below it.
        {"a click on the box, then on its third item",
         [](MemoryTerminal& t) { t.click(4, 15).click(8, 15); },
         {"three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The form's click handler keeps a reference to this list, so it is declared before the
        // desktop that holds the form.
        std::vector<std::string> seen;
        MemoryTerminal terminal;
        Desktop desktop{terminal};
        desktop.add(choiceForm(seen));
        c.events(terminal);
        desktop.show("Choice", ShowMode::modeless);
        desktop.run();
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(ComboOnAForm, AProcedureReadsAndSelectsByPosition) {
    ControlRef box = control("Seed", "Combo4");
    EXPECT_EQ(box.itemCount(), 2);
    EXPECT_EQ(box.item(0), "No");
    EXPECT_EQ(box.item(1), "Yes");
    box.select(1);
    EXPECT_EQ(box.selectedIndex(), 1);
    EXPECT_EQ(box.text(), "Yes");
    // Setting the text selects the item that reads the same, so the index goes from 1 back to 0.
    box.setText("No");
    EXPECT_EQ(box.selectedIndex(), 0);
}

}  // namespace
}  // namespace selva::testing
