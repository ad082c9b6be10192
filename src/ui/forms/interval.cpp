/*
 * Moves two settings between the Output file dialog and program.params: the log switch and the
 * interval, which is stored in ticks but typed in whole seconds. Loading fills the controls; OK
 * stores the switch, then either keeps the interval as it was or checks, converts and stores the
 * text, and it unloads the dialog only when the interval is accepted. program.fieldError carries
 * the verdict of the checks back to OK, which clears it first.
 */
#include "ui/forms/interval.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include "model/colony.hpp"
#include "ui/forms/field_checks.hpp"
#include "ui/forms/loaded_value.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

const char* const helpText =
    "The output file may be toggled on or off (with the <SPACE> bar). When activated, colony "
    "and antibiotic details are written repeatedly (at a user defined interval) to a text "
    "file: 'OUTPUT.DAT'. "
    "Note that this may well slow down the simulation. Each line of the text file contains the "
    "following data, delimited by commas: \r\r"
    "Time, number alive, number natural deaths, number antibiotic deaths, antibiotic level, "
    "number with lifespan gene #1, gene #2, gene #3, number with breeder gene #1, gene #2, "
    "gene #3, number with motility gene #1, gene #2, gene #3, "
    "number having no antibiotic resistance, number having antibiotic resistance\r"
    "Note 'OUTPUT.DAT' is started afresh every time the program is started: the previous one, "
    "if not empty, is kept as 'OUTPUT.DAT.1' (replacing an older one). If you wish to retain "
    "the results of a run for longer, save the file under another name.\r";

void load(Ui& ui, const Program& program) {
    if (program.params.outputEnabled == 1) {
        ui.control("Check1").setValue(1);
    }
    // Whole division drops a part second: at 5 ticks a second, 152 ticks show as 30. ok keeps the
    // 152 while the field is unedited.
    ui.control("Text1").setText(
        std::to_string(program.params.outputIntervalTicks / ticksPerSecond));
}

void ok(Ui& ui, Program& program) {
    program.params.outputEnabled = static_cast<std::int16_t>(ui.control("Check1").value());
    program.fieldError = 0;
    const ControlRef interval = ui.control("Text1");
    // An untouched interval leaves here before the checks, since its rounded text could convert to
    // fewer ticks than are stored. A stored 0 is below 1 and so is checked like typed text.
    if (keepsLoaded(interval, program.params.outputIntervalTicks)) {
        ui.unload();
        return;
    }
    checkInteger(ui, program, interval);
    checkNumber(ui, program, interval);
    if (program.fieldError == 1) {
        return;
    }
    // The checks let through up to 32000 seconds, more than a 16-bit tick count holds.
    const std::int32_t ticks = ticksFromSeconds(numericValue(interval.text()));
    // At the 5 ticks a second that the message's limit implies, 6553 seconds make 32765 ticks and
    // fit, while 6554 make 32770 and are refused. The test has to come before the cast, which
    // would otherwise change the value.
    if (ticks > std::numeric_limits<std::int16_t>::max()) {
        rejectField(ui, program, interval, "Interval must not exceed 6,553 seconds");
        return;
    }
    program.params.outputIntervalTicks = static_cast<std::int16_t>(ticks);
    ui.unload();
}

}  // namespace

FormDefinition intervalForm(Program& program) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Interval", "Output file", 7, 25, 10, 28, 2, 7, 0, false, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {checkBox, "Check1", 1, "", 1, 2, 1, 22, 1, 7, 0, "Output file enable"},
        {textBox, "Text1", 2, "", 3, 17, 1, 6, 2, 7, 0, ""},
        {label, "Label1", 3, "", 3, 2, 1, 14, 0, 7, 0, "Interval secs:"},
        {button, "Command1", 4, "", 5, 2, 3, 10, 3, 7, 0, "OK", defaultButton},
        {button, "Help", 5, "", 5, 14, 3, 10, 4, 7, 0, "Help"},
    };
    // The handlers hold program by reference, so it must outlive the form.
    std::vector<Binding> events = {
        {"Interval", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"Command1", Trigger::click, [&program](Ui& ui) { ok(ui, program); }},
        {"Help", Trigger::click, [](Ui& ui) { ui.messageBox(helpText, "Output file details"); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
