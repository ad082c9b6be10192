/*
 * Checks how one tab-separated input line from the page becomes something the program can act on.
 * Each line goes through parseBrowserInput, and a key that comes out goes on to formsKey, which
 * may give nothing. The first test turns every outcome into text with formsText, so keys, clicks,
 * resizes and refusals share one table. The second starts from a BrowserKey and checks the Press
 * that a run gets from it.
 */
#include "web/browser_input.hpp"

#include <gtest/gtest.h>

#include <string>

#include "term/event_text.hpp"

namespace selva {
namespace {

// What the forms make of one input line of the page, as text.
std::string formsText(const std::string& line) {
    const std::optional<BrowserInput> input = parseBrowserInput(line);
    // A line that does not parse is kept apart from a key the forms have no use for: a modifier
    // field of x gives "bad", while F13 parses and gives "ignored".
    if (!input) {
        return "bad";
    }
    if (input->kind == BrowserInput::Kind::mouse) {
        return clickText(input->mouse);
    }
    if (input->kind == BrowserInput::Kind::resize) {
        return "resize";
    }
    const std::optional<KeyPress> key = formsKey(input->key);
    return key ? keyText(*key) : "ignored";
}

TEST(BrowserInput, KeysAndClicksReachTheFormsAsFromTheTerminal) {
    struct Case {
        std::string line;
        std::string expected;
    };
    // The second field of a K line sums the modifiers: 1 for Ctrl, 2 for Alt, 4 for Shift. So 5
    // with R is Ctrl+Shift and reads as Ctrl, and 3 with r is Ctrl+Alt and reads as Alt. An M line
    // ends in 0 for pressed or 1 for released. Characters come out as code page 437 numbers, hence
    // 130 for e acute.
    const Case cases[] = {
        {"K\t0\ta", "key character 97"},
        {"K\t4\tA", "key character 65"},
        {"K\t0\t ", "key character 32"},
        {"K\t0\t\xC3\xA9", "key character 130"},       // e acute
        {"K\t0\t\xE2\x82\xAC", "key unmappable"},      // the euro sign
        {"K\t0\t\xF0\x9F\x98\x80", "key unmappable"},  // an emoji
        {"K\t0\tEnter", "key enter"},
        {"K\t0\tEscape", "key esc"},
        {"K\t0\tTab", "key tab"},
        {"K\t4\tTab", "key backTab"},
        {"K\t0\tBackspace", "key backspace"},
        {"K\t0\tDelete", "key del"},
        {"K\t0\tArrowLeft", "key left"},
        {"K\t0\tArrowDown", "key down"},
        {"K\t0\tHome", "key home"},
        {"K\t0\tPageUp", "key pageUp"},
        {"K\t0\tPageDown", "key pageDown"},
        {"K\t0\tEnd", "key end"},
        {"K\t0\tF1", "key function 1"},
        {"K\t0\tF4", "key openList"},
        {"K\t0\tF10", "key function 10"},
        {"K\t0\tF12", "key function 12"},
        {"K\t0\tF13", "ignored"},
        {"K\t2\tArrowDown", "key openList"},
        {"K\t1\ts", "key ctrl S"},
        {"K\t5\tR", "key ctrl R"},
        // Raw mode gives these Ctrl letters the codes of Tab, Enter and Backspace.
        {"K\t1\ti", "key tab"},
        {"K\t1\tm", "key enter"},
        {"K\t1\tj", "key enter"},
        {"K\t1\th", "key backspace"},
        {"K\t1\t1", "ignored"},
        {"K\t2\tp", "key alt P"},
        {"K\t6\tP", "key alt P"},
        {"K\t2\t3", "key alt 3"},
        {"K\t2\t-", "ignored"},
        {"K\t3\tr", "key alt R"},
        {"K\t0\tShift", "ignored"},
        {"K\t1\tControl", "ignored"},
        {"K\t0\tDead", "ignored"},
        {"K\t0\tInsert", "ignored"},
        {"M\t3\t14\t0", "mouse 3,14 pressed"},
        {"M\t24\t79\t1", "mouse 24,79 released"},
        {"R", "resize"},
        {"K\t0\t", "bad"},
        {"K\tx\ta", "bad"},
        {"M\t3\t14", "bad"},
        {"M\t3\tx\t1", "bad"},
        {"Q\t0\ta", "bad"},
        {"R\t0", "bad"},
        {"", "bad"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formsText(c.line), c.expected) << c.line;
    }
}

TEST(BrowserInput, KeysReachARunAsFromTheTerminal) {
    struct Case {
        BrowserKey key;
        Press press;
    };
    // The flags after the key are Ctrl, Alt and Shift, in that order. Shift leaves a letter's
    // meaning alone, but Ctrl or Alt turns a or p into other. A modifier by itself is none, not
    // other, so holding Shift on the way to A is no press of its own.
    const Case cases[] = {
        {{"Escape"}, Press::esc},
        {{"F1"}, Press::f1},
        {{"a"}, Press::letterA},
        {{"A", false, false, true}, Press::letterA},
        {{"Enter"}, Press::enter},
        {{" "}, Press::space},
        {{"p"}, Press::pause},
        {{"P"}, Press::pause},
        {{"+"}, Press::faster},
        {{"-"}, Press::slower},
        {{"x"}, Press::other},
        {{"F2"}, Press::other},
        {{"ArrowUp"}, Press::other},
        {{"a", true}, Press::other},
        {{"p", false, true}, Press::other},
        {{"Shift", false, false, true}, Press::none},
        {{"Alt", false, true}, Press::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runPress(c.key), c.press) << c.key.key;
    }
}

}  // namespace
}  // namespace selva
