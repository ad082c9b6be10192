#include "ui/toolkit/text_edit.hpp"

#include <gtest/gtest.h>

#include "toolkit/desktop_fixture.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;

// "ab|c": the text "abc" with the cursor before "c".
ControlState box(const std::string& marked, bool allSelected = false) {
    static const ControlRow row = [] {
        ControlRow r;
        r.kind = ControlKind::textBox;
        return r;
    }();
    ControlState state;
    state.row = &row;
    const std::size_t bar = marked.find('|');
    state.text = marked.substr(0, bar) + marked.substr(bar + 1);
    state.cursor = static_cast<int>(bar);
    state.allSelected = allSelected;
    return state;
}

std::string marked(const ControlState& state) {
    const auto cursor = static_cast<std::size_t>(state.cursor);
    return state.text.substr(0, cursor) + '|' + state.text.substr(cursor);
}

KeyPress ch(char c) {
    return {Code::character, static_cast<std::uint8_t>(c)};
}

TEST(TextBox, EditsAtTheCursor) {
    struct Case {
        const char* before;
        bool allSelected;
        std::vector<KeyPress> keys;
        const char* after;
    };
    const Case cases[] = {
        {"ab|c", false, {ch('x')}, "abx|c"},
        {"|", false, {ch('1'), ch('2')}, "12|"},
        // Code page 437 glyphs below 32 are characters too: the smiling face, a triangle.
        {"a|", false, {ch('\x02'), ch('\x1F')}, "a\x02\x1F|"},
        {"12|", true, {ch('\x01')}, "\x01|"},
        {"ab|c", false, {{Code::backspace}}, "a|c"},
        {"|abc", false, {{Code::backspace}}, "|abc"},
        {"ab|c", false, {{Code::del}}, "ab|"},
        {"abc|", false, {{Code::del}}, "abc|"},
        {"ab|c", false, {{Code::left}, {Code::left}, {Code::left}}, "|abc"},
        {"ab|c", false, {{Code::right}, {Code::right}}, "abc|"},
        {"ab|c", false, {{Code::home}}, "|abc"},
        {"a|bc", false, {{Code::end}}, "abc|"},
        // Selected by a Tab: typing replaces, Backspace and Delete empty it ...
        {"123|", true, {ch('9')}, "9|"},
        {"123|", true, {{Code::backspace}}, "|"},
        {"123|", true, {{Code::del}}, "|"},
        // ... and a move drops the selection, so typing inserts again.
        {"123|", true, {{Code::left}, ch('9')}, "129|3"},
        {"123|", true, {{Code::home}, ch('9')}, "9|123"},
        {"123|", true, {{Code::end}, ch('9')}, "1239|"},
    };
    for (const Case& c : cases) {
        ControlState state = box(c.before, c.allSelected);
        for (const KeyPress& key : c.keys) {
            EXPECT_EQ(editText(state, key, 8), EditOutcome::handled) << c.before;
        }
        EXPECT_EQ(marked(state), c.after) << c.before;
        EXPECT_FALSE(state.allSelected) << c.before;
    }
}

TEST(TextBox, RefusesAnUnmappableCharacterAndLeavesOtherKeys) {
    ControlState state = box("ab|");
    EXPECT_EQ(editText(state, {Code::unmappable}, 8), EditOutcome::refused);
    EXPECT_EQ(editText(state, {Code::enter}, 8), EditOutcome::notMine);
    EXPECT_EQ(editText(state, {Code::tab}, 8), EditOutcome::notMine);
    EXPECT_EQ(editText(state, {Code::up}, 8), EditOutcome::notMine);
    EXPECT_EQ(marked(state), "ab|");
}

TEST(TextBox, GrowsWithoutLimitAndScrollsToKeepTheCursorInView) {
    ControlState state = box("|");
    for (char c : std::string("abcdefghij")) {
        editText(state, ch(c), 4);
    }
    EXPECT_EQ(state.text, "abcdefghij");
    EXPECT_EQ(state.scroll, 7);  // "hij" and the cursor cell
    editText(state, {Code::home}, 4);
    EXPECT_EQ(state.scroll, 0);
    for (int i = 0; i < 5; ++i) {
        editText(state, {Code::right}, 4);
    }
    EXPECT_EQ(state.scroll, 2);  // the cursor before "f" in the last cell
}

class TextBoxOnAForm : public DesktopTest {};

TEST_F(TextBoxOnAForm, TabSelectsTheTextSoTypingReplacesIt) {
    terminal.key(Code::tab).type("7").key(Code::enter);
    desktop.show("Penv", ShowMode::modal);
    EXPECT_EQ(log, (Log{"Load Penv", "Click ok", "peak=7"}));
}

// A form whose first field is a text box gives it the focus as a Tab would: selected.
TEST_F(TextBoxOnAForm, ShowingAFormSelectsTheTextOfAFirstTextBox) {
    using enum ControlKind;
    FormTable table{"Solo", "Solo", 5, 10, 6, 30, 1, 7, 0, false, {}};
    table.controls = {
        {textBox, "Text1", 1, "", 0, 1, 1, 8, 1, 7, 0, ""},
        {button, "ok", 2, "", 1, 1, 3, 8, 2, 7, 0, "OK", defaultButton},
    };
    desktop.add({std::move(table), {}});
    control("Solo", "Text1").setText("123");
    terminal.type("9");
    desktop.show("Solo", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(control("Solo", "Text1").text(), "9");
}

TEST_F(TextBoxOnAForm, TheSelectionIsShownLitAndTheViewScrolls) {
    terminal.key(Code::tab).key(Code::tab).type("123456789");
    desktop.show("Penv", ShowMode::modeless);
    desktop.run();
    // Selected, the text is cyan on black; the rest of the field black on cyan.
    EXPECT_EQ(terminal.colourRegion(4, 43, 1, 5, 1)[0], "3030303003");

    // zapnorm is 8 wide: its last 7 characters and the cursor show.
    EXPECT_EQ(terminal.region(7, 43, 1, 8)[0], "3456789 ");
    EXPECT_EQ(terminal.cursors.back(), (CursorAt{7, 50}));
    EXPECT_EQ(control("Penv", "zapnorm").text(), "123456789");
}

TEST_F(TextBoxOnAForm, ArrivingByTabScrollsALongTextSoTheCursorStaysInTheBox) {
    control("Penv", "peak").setText("123456789012");
    terminal.key(Code::tab);
    desktop.show("Penv", ShowMode::modeless);
    desktop.run();
    // peak is 8 wide: the cursor after the text takes its last cell.
    EXPECT_EQ(terminal.region(4, 43, 1, 8)[0], "6789012 ");
    EXPECT_EQ(terminal.cursors.back(), (CursorAt{4, 50}));
}

TEST_F(TextBoxOnAForm, AnUnmappableCharacterSoundsTheToneAndIsNotTyped) {
    terminal.key(Code::tab).key(Code::end).key(Code::unmappable).type("5");
    desktop.show("Penv", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(terminal.beeps, 1);
    EXPECT_EQ(control("Penv", "peak").text(), "10005");
}

TEST_F(TextBoxOnAForm, SettingTheTextByNameIgnoresCaseAndDropsTheSelection) {
    control("PENV", "PEAK").setText("12");
    EXPECT_EQ(control("penv", "peak").text(), "12");
    control("Penv", "peak").setFocus();
    terminal.key(Code::del);
    desktop.show("Penv", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(control("Penv", "peak").text(), "2");  // the cursor went to the start
}

}  // namespace
}  // namespace selva::testing
