/*
 * Builds the dialog that edits the antibiotic regimen held in program.params. One table of fields
 * ties each text box to a member of Parameters, and the load, the checks and the store walk that
 * same table, so they agree on order and units. Loading turns stored ticks into whole seconds; OK
 * turns seconds back into ticks, checking the boxes in one pass and storing in a second. The
 * handlers hold the Program by reference, so it has to outlive the form.
 */
#include "ui/forms/penv.hpp"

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

// Adjacent literals join into one string, so a piece that ends in mid-sentence needs its trailing
// space to keep the words apart.
const char* const helpText =
    "'Peak level' is the maximum concentration that the antibiotic achieves; the units are "
    "arbitrary. A '100% kill level' is the minimum concentration (again in arbitrary units) "
    "that will bring about the destruction of ALL bacteria (during stage 2 of asexual "
    "division). When antibiotic level is below the '100% kill level', only a proportion of the "
    "bacteria will be destroyed. "
    "The '100% kill level' for resistant bacteria should be higher than that for normal "
    "bacteria. "
    "'Rise time' is the time (in seconds) taken for antibiotic concentration to reach peak "
    "level. 'Fall time' is the time taken (in seconds) for antibiotic concentration to fall "
    "from peak level to zero. "
    "'Dose frequency' is the time in seconds between each dose of antibiotic. 'Number of "
    "doses' is the total number of doses to be given. Once the regimen is complete (during the "
    "simulation), it may be re-administered by pressing <F1>.\r";

// A field of the dialog and the value it edits; a time is shown in seconds, stored in ticks.
struct Field {
    // Has to equal the name of a text box in penvForm's control table, since the box is looked up
    // by it.
    const char* name;
    // A pointer to member lets one loop reach any of the values; they are 16-bit, which is what
    // limits a time.
    std::int16_t Parameters::*value;
    bool time;
};

// In the order of the load, the checks and the store.
const Field fields[] = {
    {"peak", &Parameters::peakLevel, false},
    {"zapnorm", &Parameters::killLevelNormal, false},
    {"zapres", &Parameters::killLevelResistant, false},
    {"rise", &Parameters::riseTicks, true},
    {"fall", &Parameters::fallTicks, true},
    {"freq", &Parameters::doseIntervalTicks, true},
    {"number", &Parameters::doseCount, false},
};

// 32767, held in 32 bits so that a converted time is compared before it is narrowed.
constexpr std::int32_t mostTicks = std::numeric_limits<std::int16_t>::max();

// Works in 32 bits, so a tick count too large for its member can still be seen and refused. For a
// plain value the cast drops any fraction.
std::int32_t converted(const Field& field, double value) {
    return field.time ? ticksFromSeconds(value) : static_cast<std::int32_t>(value);
}

// The inner call passes a box, a number and a lambda, so it reaches the helper of the same name
// and does not recurse.
std::int32_t storedValue(const Field& field, const ControlRef& box, const Parameters& params) {
    return storedValue(box, params.*field.value,
                       [&field](double value) { return converted(field, value); });
}

// The division drops part seconds: a time one tick longer than a whole second shows as 1. The text
// alone therefore cannot always give back the stored ticks.
void load(Ui& ui, const Program& program) {
    for (const Field& field : fields) {
        const int value = program.params.*field.value;
        ui.control(field.name).setText(std::to_string(field.time ? value / ticksPerSecond : value));
    }
}

void ok(Ui& ui, Program& program) {
    // The flag is shared through Program, so a refusal left from an earlier attempt would
    // otherwise block this one.
    program.fieldError = 0;
    for (const Field& field : fields) {
        const ControlRef box = ui.control(field.name);
        // A box that keeps its loaded value skips the checks, so a stored value they would refuse
        // does not stop the user from changing another field.
        if (keepsLoaded(box, program.params.*field.value)) {
            continue;
        }
        checkInteger(ui, program, box);
        checkNumber(ui, program, box);
        // The checks let through up to 32000 seconds, more than a 16-bit tick count holds.
        if (field.time && converted(field, numericValue(box.text())) > mostTicks) {
            rejectField(ui, program, box, timeLimitMessage);
        }
    }
    if (program.fieldError == 1) {
        return;
    }
    // Storing starts only after the whole table has been checked, so a refusal in the last field
    // cannot leave the earlier ones changed. The boxes are read again here, which is why the
    // unload comes afterwards.
    for (const Field& field : fields) {
        program.params.*field.value =
            static_cast<std::int16_t>(storedValue(field, ui.control(field.name), program.params));
    }
    ui.unload();
}

}  // namespace

FormDefinition penvForm(Program& program) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Penv", "Antibiotic parameters", 2, 22, 19, 33, 1, 7, 15, false, {}};
    // Rows and columns of a control with a container count from that container: zapnorm has row 0
    // inside Frame1. Tab numbers follow the screen from peak (2) down to number (8), not the order
    // of this list.
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {frame, "Frame1", 1, "", 3, 1, 4, 29, 0, 7, 8, "100% kill levels"},
        {label, "Label1", 2, "Frame1", 0, 1, 1, 16, 0, 7, 0, "Normal bugs    :"},
        {label, "Label3", 3, "", 1, 3, 1, 16, 0, 7, 0, "Peak level     :"},
        {label, "Label2", 4, "Frame1", 1, 1, 1, 16, 0, 7, 0, "Resistant bugs :"},
        {label, "Label6", 5, "", 8, 3, 1, 16, 0, 7, 0, "Rise time secs :"},
        {label, "Label7", 6, "", 9, 3, 1, 16, 0, 7, 0, "Fall time secs :"},
        {textBox, "zapnorm", 7, "Frame1", 0, 18, 1, 8, 3, 7, 0, ""},
        {textBox, "zapres", 8, "Frame1", 1, 18, 1, 8, 4, 7, 0, ""},
        {label, "Label4", 9, "", 11, 3, 1, 16, 0, 7, 0, "Dose freq. secs:"},
        {label, "Label5", 10, "", 12, 3, 1, 16, 0, 7, 0, "Number of doses:"},
        {textBox, "peak", 11, "", 1, 20, 1, 8, 2, 7, 0, ""},
        {textBox, "rise", 12, "", 8, 20, 1, 8, 5, 7, 0, ""},
        {textBox, "fall", 13, "", 9, 20, 1, 8, 6, 7, 0, ""},
        {textBox, "freq", 14, "", 11, 20, 1, 8, 7, 7, 0, ""},
        {textBox, "number", 15, "", 12, 20, 1, 8, 8, 7, 0, ""},
        {button, "ok", 16, "", 14, 2, 3, 8, 1, 7, 0, "OK", defaultButton},
        {button, "cancel", 17, "", 14, 12, 3, 8, 9, 7, 0, "Cancel", cancelButton},
        {button, "Help", 18, "", 14, 22, 3, 8, 10, 7, 0, "Help"},
    };
    std::vector<Binding> events = {
        {"Penv", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"ok", Trigger::click, [&program](Ui& ui) { ok(ui, program); }},
        {"cancel", Trigger::click, [](Ui& ui) { ui.unload(); }},
        {"Help", Trigger::click,
         [](Ui& ui) { ui.messageBox(helpText, "Defining antibiotic parameters"); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
