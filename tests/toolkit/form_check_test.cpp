/*
 * Runs checkForm over form definitions alone, with no desktop or terminal. The unchanged test
 * forms must give no problems; that is the ground for the other tests, which spoil a form and
 * compare the whole list of messages. A message too many, too few or in another order therefore
 * fails a test just as a wrong wording does.
 */
#include "ui/toolkit/form_check.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "toolkit/test_forms.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {
namespace {

// Ends each problem with a newline, so no problems give an empty string and a failed comparison
// prints one problem per line.
std::string joined(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) {
        out += p + "\n";
    }
    return out;
}

TEST(FormCheck, EveryTestFormHoldsTogether) {
    Log log;
    for (const FormDefinition& form : allForms(log)) {
        EXPECT_EQ(joined(checkForm(form)), "") << form.table.name;
    }
}

// Each case breaks one rule and expects one message. Where two controls clash over a name, the
// later one in the table is reported: controls[2] renamed LABEL1 is named, not Label1 at
// controls[1].
TEST(FormCheck, NamesEachFault) {
    struct Case {
        const char* fault;
        std::function<void(FormDefinition&)> spoil;
        const char* problem;
    };
    using enum ControlKind;
    const Procedure nothing = [](Ui&) {};
    // The numbers are chosen against the form's size, 33 columns by 19 rows with its border. Left
    // 60 puts its right edge at 93, past column 80. The client area has 17 rows, so the three-row
    // ok button fits at row 14 at the latest, and row 15 pushes it into the border.
    const Case cases[] = {
        {"off screen", [](FormDefinition& f) { f.table.left = 60; },
         "form Penv: does not fit on the 80 x 25 screen"},
        {"border style", [](FormDefinition& f) { f.table.borderStyle = 3; },
         "form Penv: border style must be 1 or 2"},
        {"duplicate name ignoring case",
         [](FormDefinition& f) { f.table.controls[2].name = "LABEL1"; },
         "control LABEL1: name is empty or not unique"},
        {"duplicate index", [](FormDefinition& f) { f.table.controls[2].index = 1; },
         "control Label3: index 1 is not unique"},
        {"container not a frame", [](FormDefinition& f) { f.table.controls[1].container = "peak"; },
         "control Label1: its container peak is not a frame"},
        {"outside its frame", [](FormDefinition& f) { f.table.controls[3].column = 20; },
         "control zapnorm: does not fit inside its container"},
        {"outside the client area", [](FormDefinition& f) { f.table.controls[5].row = 15; },
         "control ok: does not fit inside its container"},
        {"button two rows", [](FormDefinition& f) { f.table.controls[5].height = 2; },
         "control ok: has the wrong height for its kind"},
        {"tab order twice", [](FormDefinition& f) { f.table.controls[4].tabOrder = 3; },
         "control peak: tab order 3 is missing or not unique"},
        {"focusable without tab order", [](FormDefinition& f) { f.table.controls[4].tabOrder = 0; },
         "control peak: tab order 0 is missing or not unique"},
        {"label with a tab order", [](FormDefinition& f) { f.table.controls[2].tabOrder = 9; },
         "control Label3: takes no focus but has a tab order"},
        {"two default buttons",
         [](FormDefinition& f) { f.table.controls[7].flags = defaultButton; },
         "form Penv: more than one default or cancel button"},
        {"default label", [](FormDefinition& f) { f.table.controls[2].flags = defaultButton; },
         "control Label3: only a command button can be default or cancel"},
        {"procedure for no control",
         [nothing](FormDefinition& f) {
             // Added beside the form's own procedures, not in place of one, so no button loses its
             // Click and adds a second problem.
             f.bindings.push_back({"gone", Trigger::click, nothing});
         },
         "procedure for gone: no such control or event"},
        {"click on a label",
         [nothing](FormDefinition& f) {
             f.bindings.push_back({"Label3", Trigger::click, nothing});
         },
         "procedure for Label3: no such control or event"},
        {"load of a control",
         [nothing](FormDefinition& f) {
             // The control exists and takes a Click; it is the Load trigger that does not suit it.
             f.bindings.push_back({"ok", Trigger::load, nothing});
         },
         "procedure for ok: no such control or event"},
        {"bound twice",
         [nothing](FormDefinition& f) {
             // Spelled in capitals on purpose: it must be matched with the procedure of the
             // control ok, as names ignore case.
             f.bindings.push_back({"OK", Trigger::click, nothing});
         },
         "procedure for OK: bound twice"},
        {"button without procedure",
         [](FormDefinition& f) { f.bindings.erase(f.bindings.begin() + 3); },
         "control Help: has no Click procedure"},
    };
    for (const Case& c : cases) {
        Log log;
        // A new form for each case, since spoil changes it in place and faults would otherwise
        // pile up.
        FormDefinition form = antibioticForm(log);
        c.spoil(form);
        const std::vector<std::string> problems = checkForm(form);
        EXPECT_EQ(joined(problems), std::string(c.problem) + "\n") << c.fault;
    }
}

TEST(FormCheck, MenuItemsHangFromTitlesAndCommandsNeedProcedures) {
    Log log;
    FormDefinition form = mainForm(log);
    // This one change causes two problems: cseed hangs from something that is no title, and
    // cgenes, now with an item under it, may no longer have its own Click procedure.
    form.table.controls[5].container = "cgenes";                    // a menu inside a menu
    form.bindings.push_back({"crun", Trigger::click, [](Ui&) {}});  // a title that opens a menu
    // Problems of controls come before those of procedures, and the comparison depends on that
    // order.
    EXPECT_EQ(joined(checkForm(form)),
              "control cseed: its menu cgenes is not a title of the menu bar\n"
              "procedure for cgenes: no such control or event\n"
              "procedure for crun: no such control or event\n");
}

}  // namespace
}  // namespace selva::testing
