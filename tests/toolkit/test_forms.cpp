/*
 * Builds the forms that the toolkit tests show, each as a table of controls plus a list of
 * procedures bound to a control's or form's name and a trigger. The procedures write what happened
 * to a shared Log, and some then act: they fill in values, open another form, or unload their own.
 * Tests compare that log with the expected sequence. Forms refer to each other by name, so a
 * desktop needs the target added before a procedure shows it. Positions, tab order and start
 * values are relied on by the tests' coordinates and key sequences.
 */
#include "toolkit/test_forms.hpp"

#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {

namespace {

using enum ControlKind;

// Captures the log by reference and the text by value: the log must outlive each desktop holding
// the form, while the text may be a temporary.
Procedure note(Log& log, std::string what) {
    return [&log, what](Ui&) { log.push_back(what); };
}

// Writes the entry before running then, so whatever then sets off is logged after it: "Click
// cseed" comes before "Load Seed".
Procedure noteThen(Log& log, std::string what, Procedure then) {
    return [&log, what, then](Ui& ui) {
        log.push_back(what);
        then(ui);
    };
}

}  // namespace

FormDefinition mainForm(Log& log) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Main", " \x02 Main \x02 ", 3, 13, 18, 51, 1, 1, 14, false, {}};
    // For menu items the container gives the place in the menus: an empty one makes a title on the
    // bar, and a name such as "crun" makes an item of that title's menu. Items appear in table
    // order. The tab separates the shortcut from the caption.
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 4, 12, 1, 21, 0, 0, 7, " Normal bacteria    :"},
        {label, "Label13", 2, "", 4, 33, 1, 3, 0, 0, 7, " \xE9"},
        {label, "Label18", 3, "", 14, 0, 1, 49, 0, 6, 15, "Press F10 or Alt+letter for a menu."},
        {menuItem, "cparameters", 19, "", 0, 0, 1, 1, 0, 7, 0, "&Parameters"},
        {menuItem, "cgenes", 20, "cparameters", 0, 0, 1, 1, 0, 7, 0, "&Genes\tCtrl+G"},
        {menuItem, "cseed", 21, "cparameters", 0, 0, 1, 1, 0, 7, 0, "&Seed\tCtrl+S"},
        {menuItem, "crun", 25, "", 0, 0, 1, 1, 0, 7, 0, "&Run"},
        {menuItem, "ccolony", 26, "crun", 0, 0, 1, 1, 0, 7, 0, "Run &Colony\tCtrl+R"},
        {menuItem, "coutput", 27, "crun", 0, 0, 1, 1, 0, 7, 0, "&Output File"},
        {menuItem, "cexit", 28, "crun", 0, 0, 1, 1, 0, 7, 0, "E&xit\tCtrl+X"},
        {menuItem, "chelp", 29, "", 0, 0, 1, 1, 0, 7, 0, "&Help"},
        {menuItem, "cabout", 31, "chelp", 0, 0, 1, 1, 0, 7, 0, "&About this program"},
    };
    // A load procedure is bound to the form's own name, a click to the control's name.
    std::vector<Binding> events = {
        {"Main", Trigger::load, note(log, "Load Main")},
        {"cgenes", Trigger::click,
         noteThen(log, "Click cgenes",
                  [&log](Ui& ui) {
                      // The modal show returns after Penv has been unloaded, so "Penv closed"
                      // follows everything Penv logged.
                      ui.show("Penv", ShowMode::modal);
                      log.push_back("Penv closed");
                  })},
        {"cseed", Trigger::click, noteThen(log, "Click cseed", [](Ui& ui) { ui.show("Seed"); })},
        {"ccolony", Trigger::click, note(log, "Click ccolony")},
        {"coutput", Trigger::click,
         noteThen(log, "Click coutput", [](Ui& ui) { ui.show("Interval"); })},
        {"cexit", Trigger::click, noteThen(log, "Click cexit", [](Ui& ui) { ui.quit(); })},
        {"cabout", Trigger::click,
         noteThen(log, "Click cabout",
                  [](Ui& ui) { ui.messageBox("About.", "About this program"); })},
    };
    return {std::move(table), std::move(events)};
}

// Places one text box inside a frame and one directly on the form. Tab order differs from table
// order: OK comes first, then peak, zapnorm, Cancel and Help, so a test needs one Tab to reach
// peak and two to reach zapnorm.
FormDefinition antibioticForm(Log& log) {
    FormTable table{"Penv", "Antibiotic parameters", 2, 22, 19, 33, 1, 7, 15, true, {}};
    // A control in Frame1 counts its row and column from inside the frame's border. zapnorm at
    // 0,18 is on screen row 2 + 1 + 3 + 1 + 0 = 7 and column 22 + 1 + 1 + 1 + 18 = 43, the same
    // column as peak.
    table.controls = {
        {frame, "Frame1", 1, "", 3, 1, 4, 29, 0, 7, 8, "100% kill levels"},
        {label, "Label1", 2, "Frame1", 0, 1, 1, 16, 0, 7, 0, "Normal bugs    :"},
        {label, "Label3", 3, "", 1, 3, 1, 16, 0, 7, 0, "Peak level     :"},
        {textBox, "zapnorm", 7, "Frame1", 0, 18, 1, 8, 3, 7, 0, ""},
        {textBox, "peak", 11, "", 1, 20, 1, 8, 2, 7, 0, ""},
        {button, "ok", 16, "", 14, 2, 3, 8, 1, 7, 0, "OK", defaultButton},
        {button, "cancel", 17, "", 14, 12, 3, 8, 4, 7, 0, "Cancel", cancelButton},
        {button, "Help", 18, "", 14, 22, 3, 8, 5, 7, 0, "Help"},
    };
    std::vector<Binding> events = {
        {"Penv", Trigger::load,
         noteThen(log, "Load Penv",
                  [](Ui& ui) {
                      // Load runs again each time the form is shown after an unload, so every such
                      // showing starts from these values.
                      ui.control("peak").setText("1000");
                      ui.control("zapnorm").setText("20");
                  })},
        {"ok", Trigger::click,
         noteThen(log, "Click ok",
                  [&log](Ui& ui) {
                      // The text is logged while the form is still loaded. An untouched form gives
                      // "peak=1000".
                      log.push_back("peak=" + ui.control("peak").text());
                      ui.unload();
                  })},
        {"cancel", Trigger::click, noteThen(log, "Click cancel", [](Ui& ui) { ui.unload(); })},
        {"Help", Trigger::click,
         noteThen(log, "Click Help",
                  [](Ui& ui) { ui.messageBox("Levels.", "Defining antibiotic parameters"); })},
    };
    return {std::move(table), std::move(events)};
}

FormDefinition seedForm(Log& log) {
    FormTable table{"Seed", "Seed", 4, 21, 16, 40, 1, 7, 0, true, {}};
    // Both combo boxes are sorted, so an index counts in sorted order and not in the order of
    // adding.
    table.controls = {
        {label, "Label1", 1, "", 1, 2, 1, 10, 0, 7, 0, "Row      :"},
        {textBox, "Text1", 2, "", 1, 13, 1, 5, 2, 7, 0, ""},
        {label, "Label2", 3, "", 2, 2, 1, 10, 0, 7, 0, "Column   : "},
        {textBox, "Text2", 4, "", 2, 13, 1, 5, 3, 7, 0, ""},
        {label, "Label3", 5, "", 6, 2, 1, 10, 0, 7, 0, "Lifespan :"},
        {comboBox, "Combo1", 6, "", 6, 13, 1, 23, 4, 7, 0, "", sorted},
        {label, "Label8", 7, "", 9, 2, 1, 10, 0, 7, 0, "Resistant:"},
        {comboBox, "Combo4", 8, "", 9, 13, 1, 8, 5, 7, 0, "", sorted},
        {button, "Command1", 9, "", 11, 1, 3, 10, 1, 7, 0, "OK", defaultButton},
        {button, "Command2", 10, "", 11, 14, 3, 10, 6, 7, 0, "Cancel", cancelButton},
        {button, "Help", 11, "", 11, 27, 3, 10, 7, 7, 0, "Help"},
    };
    std::vector<Binding> events = {
        {"Seed", Trigger::load,
         noteThen(log, "Load Seed",
                  [](Ui& ui) {
                      ui.control("Text1").setText("13");
                      ui.control("Text2").setText("40");
                      // Added out of order on purpose of the sorting: the list becomes Long,
                      // Medium, Short, so select(1) below chooses Medium. Likewise Yes and No
                      // become No, Yes, and select(0) chooses No. The choices come after the last
                      // addItem, when the indexes are settled.
                      for (const char* name : {"Short", "Long", "Medium"}) {
                          ui.control("Combo1").addItem(name);
                      }
                      ui.control("Combo4").addItem("Yes");
                      ui.control("Combo4").addItem("No");
                      ui.control("Combo1").select(1);
                      ui.control("Combo4").select(0);
                  })},
        {"Command1", Trigger::click,
         noteThen(log, "Click Command1",
                  [&log](Ui& ui) {
                      // One line holds all four fields in a fixed order: row, column, lifespan,
                      // resistant. Left untouched, the form logs "13,40,Medium,No".
                      log.push_back(ui.control("Text1").text() + "," + ui.control("Text2").text() +
                                    "," + ui.control("Combo1").selectedText() + "," +
                                    ui.control("Combo4").selectedText());
                      ui.unload();
                  })},
        {"Command2", Trigger::click, noteThen(log, "Click Command2", [](Ui& ui) { ui.unload(); })},
        {"Help", Trigger::click, note(log, "Click Help")},
    };
    return {std::move(table), std::move(events)};
}

// Has a default button but no cancel button. Load sets no values, so the check box starts off and
// the interval empty.
FormDefinition outputForm(Log& log) {
    FormTable table{"Interval", "Output file", 7, 25, 10, 28, 2, 7, 0, true, {}};
    table.controls = {
        {checkBox, "Check1", 1, "", 1, 2, 1, 22, 1, 7, 0, "Output file enable"},
        {textBox, "Text1", 2, "", 3, 17, 1, 6, 2, 7, 0, ""},
        {label, "Label1", 3, "", 3, 2, 1, 14, 0, 7, 0, "Interval secs:"},
        {button, "Command1", 4, "", 5, 2, 3, 10, 3, 7, 0, "OK", defaultButton},
        {button, "Help", 5, "", 5, 14, 3, 10, 4, 7, 0, "Help"},
    };
    std::vector<Binding> events = {
        {"Interval", Trigger::load, note(log, "Load Interval")},
        {"Command1", Trigger::click,
         noteThen(log, "Click Command1",
                  [&log](Ui& ui) {
                      // The check box is logged as its number: "enabled=1 interval=" means it is
                      // on and nothing was typed.
                      log.push_back("enabled=" + std::to_string(ui.control("Check1").value()) +
                                    " interval=" + ui.control("Text1").text());
                      ui.unload();
                  })},
        {"Help", Trigger::click, note(log, "Click Help")},
    };
    return {std::move(table), std::move(events)};
}

FormDefinition introForm(Log& log) {
    FormTable table{"Intro", "", 2, 15, 9, 46, 1, 7, 0, true, {}};
    // The bordered label is three rows high, which leaves one row for its text between the border
    // lines. The button is the one control with a place in the tab order.
    table.controls = {
        {label, "Label1", 1, "", 0, 12, 3, 19, 0, 3, 14, " \x02 Selvagorium \x02", bordered},
        {button, "Command1", 2, "", 4, 8, 3, 29, 1, 7, 0, "Press <ENTER> to continue"},
    };
    std::vector<Binding> events = {
        {"Intro", Trigger::load, note(log, "Load Intro")},
        {"Command1", Trigger::click,
         noteThen(log, "Click Command1",
                  [](Ui& ui) {
                      // Intro is unloaded before Main is shown, so the two are not on the screen
                      // together, and the log reads "Click Command1" and then "Load Main".
                      ui.unload();
                      ui.show("Main");
                  })},
    };
    return {std::move(table), std::move(events)};
}

FormDefinition findForm(Log& log) {
    FormTable table{"Find", "Find", 3, 40, 8, 30, 1, 7, 0, true, {}};
    // Both controls sit on client row 0, directly under the border on screen row 3. Go is first in
    // the tab order and has the focus at the start, so letters typed before the text box is
    // clicked do not reach it.
    table.controls = {
        {textBox, "Text1", 1, "", 0, 1, 1, 12, 2, 7, 0, ""},
        {button, "Go", 2, "", 0, 15, 3, 10, 1, 7, 0, "&Go", defaultButton},
    };
    // There is no load procedure, so showing this form adds nothing to the log.
    std::vector<Binding> events = {
        {"Go", Trigger::click,
         noteThen(log, "Click Go",
                  [&log](Ui& ui) {
                      log.push_back("text=" + ui.control("Text1").text());
                      ui.unload();
                  })},
    };
    return {std::move(table), std::move(events)};
}

FormDefinition toolsForm(Log& log) {
    FormTable table{"Tools", "Tools", 14, 2, 10, 36, 1, 7, 0, false, {}};
    // The menu bar takes the row under the border, so client row 0 is screen row 14 + 2 = 16. The
    // opened File menu covers that row and the next ones, and its Close item lies over the Apply
    // button at row 17.
    table.controls = {
        {button, "Apply", 1, "", 0, 1, 3, 10, 1, 7, 0, "&Apply", defaultButton},
        {checkBox, "Check1", 2, "", 0, 14, 1, 16, 2, 7, 0, "Keep &open"},
        {textBox, "Text1", 3, "", 4, 1, 1, 10, 3, 7, 0, ""},
        {menuItem, "cfile", 4, "", 0, 0, 1, 1, 0, 7, 0, "&File"},
        {menuItem, "cclose", 5, "cfile", 0, 0, 1, 1, 0, 7, 0, "&Close"},
    };
    // These procedures write to the log and do nothing else. Even cclose leaves the form loaded,
    // so a test can still read its controls after the run.
    std::vector<Binding> events = {
        {"Apply", Trigger::click, note(log, "Click Apply")},
        {"Check1", Trigger::click, note(log, "Click Check1")},
        {"cclose", Trigger::click, note(log, "Click cclose")},
    };
    return {std::move(table), std::move(events)};
}

// Makes a fresh set on each call, all writing to the same log. Callers move the forms out into a
// desktop, so a test that builds several desktops calls this once for each.
std::vector<FormDefinition> allForms(Log& log) {
    std::vector<FormDefinition> forms;
    forms.push_back(mainForm(log));
    forms.push_back(antibioticForm(log));
    forms.push_back(seedForm(log));
    forms.push_back(outputForm(log));
    forms.push_back(introForm(log));
    forms.push_back(findForm(log));
    forms.push_back(toolsForm(log));
    return forms;
}

}  // namespace selva::testing
