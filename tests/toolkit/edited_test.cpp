/*
 * Pins down when a control counts as edited: once its content changes after its form's Load, and
 * from then on even if the old content returns. Each case builds its own Bench, scripts keys or
 * calls a control directly, lets the desktop run, then compares the names of the flagged controls
 * with the expected list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/memory_terminal.hpp"
#include "toolkit/test_forms.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Names = std::vector<std::string>;

// The test forms on a desktop, a fresh one for each case.
struct Bench {
    Bench() {
        for (FormDefinition& form : allForms(log)) {
            desktop.add(std::move(form));
        }
    }

    ControlRef control(const std::string& form, const std::string& name) {
        return {desktop, form, name};
    }

    // The controls of the Seed and Output file test forms that changed since their Load.
    Names edited() {
        // Names come out in form order, then table order, without their form: both forms have a
        // Text1, so the case must make clear which is meant.
        Names names;
        for (const char* form : {"Seed", "Interval"}) {
            for (const ControlState& c : desktop.load(form).controls) {
                if (c.edited) {
                    names.push_back(c.row->name);
                }
            }
        }
        return names;
    }

    MemoryTerminal terminal;
    Log log;
    Desktop desktop{terminal};
};

// Seed's tab order: Command1, Text1 ("13"), Text2 ("40"), Combo1 (Long, Medium, Short with
// Medium chosen), Combo4 (No, Yes with No chosen); Output file's: Check1, Text1.
TEST(EditedControls, AControlIsEditedOnceItChangesAfterItsFormsLoad) {
    struct Case {
        const char* what;
        std::function<void(Bench&)> act;
        Names edited;
    };
    const Case cases[] = {
        {"loaded and shown", [](Bench&) {}, {}},
        {"moved through and the cursor moved",
         [](Bench& t) {
             // Home drops the selection that tabbing in made, so Backspace at the start of the
             // text has nothing to delete.
             t.terminal.key(Code::tab).key(Code::home).key(Code::backspace).key(Code::end);
             t.terminal.key(Code::tab).key(Code::backTab).key(Code::left).key(Code::tab);
         },
         {}},
        {"a selected text typed over with the same text",
         [](Bench& t) { t.terminal.key(Code::tab).type("13"); },
         {"Text1"}},
        {"a selected text deleted",
         [](Bench& t) { t.terminal.key(Code::tab).key(Code::tab).key(Code::del); },
         {"Text2"}},
        {"a list moved down, and one already at its top moved up",
         [](Bench& t) {
             // Three tabs from Command1 reach Combo1, where Down goes from Medium to Short. The
             // fourth reaches Combo4, already on No, its first item, so Up changes nothing.
             t.terminal.key(Code::tab).key(Code::tab).key(Code::tab).key(Code::down);
             t.terminal.key(Code::tab).key(Code::up);
         },
         {"Combo1"}},
        {"the check box toggled, even back",
         [](Bench& t) {
             // Brings Interval back in front, so that the two spaces reach Check1: on, then off
             // again.
             t.desktop.show("Interval", ShowMode::modeless);
             t.terminal.type("  ");
         },
         {"Check1"}},
        {"a procedure's text after the Load",
         [](Bench& t) { t.control("Interval", "Text1").setText("30"); },
         {"Text1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench t;
        t.desktop.show("Seed", ShowMode::modeless);
        t.desktop.show("Interval", ShowMode::modeless);
        // Interval is shown in between so that its Load is over before the case acts; showing Seed
        // again gives it the keys.
        t.desktop.show("Seed", ShowMode::modeless);
        c.act(t);
        t.desktop.run();
        EXPECT_EQ(t.edited(), c.edited);
    }
}

TEST(EditedControls, LoadingAgainStartsUnedited) {
    Bench t;
    t.control("Seed", "Text1").setText("7");
    t.control("Seed", "Combo1").select(0);
    EXPECT_EQ(t.edited(), (Names{"Text1", "Combo1"}));
    t.desktop.unload("Seed");
    // Seed is loaded anew by edited() itself, so this looks at the new controls, not at those
    // changed above.
    EXPECT_EQ(t.edited(), Names{});
}

}  // namespace
}  // namespace selva::testing
