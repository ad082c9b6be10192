#include "ui/forms/seed.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/forms/field_checks.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

const char* const helpText =
    "The colony begins with a single bacterium; this screen is used to define its parameters. "
    "Row and column refer to the initial position of the bacterium on the screen. "
    "The various genes are selected from those previously defined.\r";

bool isVariant(int digit) {
    return digit >= 1 && digit <= 3;
}

std::string fullName(const GenePool& pool, int variant) {
    const VariantName& name = variantOf(pool, variant).name;
    return {name.begin(), name.end()};
}

// The "##" format: no leading zero, so 0 shows no digit at all.
std::string twoDigits(int n) {
    return n == 0 ? std::string() : std::to_string(n);
}

// Selects the entry named like the variant (the lists are sorted, so the place says nothing);
// a digit that names no variant, which only a hand-edited file holds, selects the top entry.
void selectVariant(ControlRef list, const GenePool& pool, int variant) {
    if (!isVariant(variant)) {
        list.select(0);
        return;
    }
    const std::string name = fullName(pool, variant);
    for (int k = 0; k < list.itemCount(); ++k) {
        if (list.item(k) == name) {
            list.select(k);
        }
    }
}

// Names need not be distinct: the stored variant wins among its namesakes, then the lowest. A
// name that no variant has any more (renamed in Genes while this dialog was open) keeps the
// stored digit, or 1 if that is none.
int variantNamed(const GenePool& pool, const std::string& name, int stored) {
    if (isVariant(stored) && fullName(pool, stored) == name) {
        return stored;
    }
    for (int i = 1; i <= 3; ++i) {
        if (fullName(pool, i) == name) {
            return i;
        }
    }
    return isVariant(stored) ? stored : 1;
}

void load(Ui& ui, const Program& program) {
    const Bacterium& seed = program.colony[1];
    const Parameters& p = program.params;
    ui.control("Text1").setText(twoDigits(rowOf(seed.position)));
    ui.control("Text2").setText(twoDigits(columnOf(seed.position)));
    for (int i = 1; i <= 3; ++i) {
        ui.control("Combo1").addItem(fullName(p.lifespanPool, i));
        ui.control("Combo2").addItem(fullName(p.breederPool, i));
        ui.control("Combo3").addItem(fullName(p.motilityPool, i));
    }
    ui.control("Combo4").addItem("Yes");
    ui.control("Combo4").addItem("No");
    selectVariant(ui.control("Combo1"), p.lifespanPool, lifespanVariant(seed.genome));
    selectVariant(ui.control("Combo2"), p.breederPool, breederVariant(seed.genome));
    selectVariant(ui.control("Combo3"), p.motilityPool, motilityVariant(seed.genome));
    ui.control("Combo4").setText(isResistant(seed.genome) ? "Yes" : "No");
}

// The tone and the message of the field checks, but the field keeps its text and the focus.
void refuse(Ui& ui, std::string_view message) {
    ui.beep();
    ui.messageBox(message);
}

void ok(Ui& ui, Program& program) {
    Bacterium& start = program.colony[1];
    Bacterium& kept = program.colony[seedSlot];
    const Parameters& p = program.params;
    const Genes stored = genesOf(kept.genome);
    const int genome = genomeCode(
        {.motility = variantNamed(p.motilityPool, ui.control("Combo3").text(), stored.motility),
         .lifespan = variantNamed(p.lifespanPool, ui.control("Combo1").text(), stored.lifespan),
         .breeder = variantNamed(p.breederPool, ui.control("Combo2").text(), stored.breeder),
         .resistance = ui.control("Combo4").text() == "Yes" ? 1 : 0});
    // The genome is stored even when the position is refused below.
    start.genome = static_cast<std::int16_t>(genome);
    kept.genome = start.genome;

    const double row = numericValue(ui.control("Text1").text());
    if (row < 1 || row > worldRows) {
        refuse(ui, "Row out of range");
        return;
    }
    const double column = numericValue(ui.control("Text2").text());
    if (column < 1 || column > worldColumns) {
        refuse(ui, "Column out of range");
        return;
    }
    // Rounded twice, halves to even. A row from 1 to 49 keeps the code within 101 to 4980, so
    // only the column can come out wrong: row 1.2 with column 80 gives 200, column 0.
    const int position = static_cast<int>(std::nearbyint(std::nearbyint(row * 100) + column));
    if (columnOf(position) < 1 || columnOf(position) > worldColumns) {
        refuse(ui, "Column out of range");
        return;
    }
    start.position = static_cast<std::int16_t>(position);
    kept.position = start.position;
    ui.unload();
}

}  // namespace

FormDefinition seedForm(Program& program) {
    // name, caption, top, left, height, width, border style, back, fore, control box. One row
    // below the main window's menu bar: the dialog is modeless and stays above the main window,
    // whose menu titles must still take clicks.
    FormTable table{"Seed", "Seed", 5, 21, 16, 40, 1, 7, 0, false, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 1, 2, 1, 10, 0, 7, 0, "Row      :"},
        {textBox, "Text1", 2, "", 1, 13, 1, 5, 2, 7, 0, ""},
        {label, "Label2", 3, "", 2, 2, 1, 10, 0, 7, 0, "Column   : "},
        {textBox, "Text2", 4, "", 2, 13, 1, 5, 3, 7, 0, ""},
        {label, "Label6", 5, "", 4, 2, 1, 9, 0, 7, 1, "Genes"},
        {label, "Label7", 6, "", 5, 2, 1, 5, 0, 7, 0, "\xC4\xC4\xC4\xC4\xC4"},
        {label, "Label3", 7, "", 6, 2, 1, 10, 0, 7, 0, "Lifespan :"},
        {comboBox, "Combo1", 8, "", 6, 13, 1, 23, 4, 7, 0, "", sorted},
        {label, "Label4", 9, "", 7, 2, 1, 10, 0, 7, 0, "Breeder  :"},
        {comboBox, "Combo2", 10, "", 7, 13, 1, 23, 5, 7, 0, "", sorted},
        {label, "Label5", 11, "", 8, 2, 1, 10, 0, 7, 0, "Motility :"},
        {comboBox, "Combo3", 12, "", 8, 13, 1, 23, 6, 7, 0, "", sorted},
        {label, "Label8", 13, "", 9, 2, 1, 10, 0, 7, 0, "Resistant:"},
        {comboBox, "Combo4", 14, "", 9, 13, 1, 8, 7, 7, 0, "", sorted},
        {button, "Command1", 15, "", 11, 1, 3, 10, 1, 7, 0, "OK", defaultButton},
        {button, "Command2", 16, "", 11, 14, 3, 10, 8, 7, 0, "Cancel", cancelButton},
        {button, "Help", 17, "", 11, 27, 3, 10, 9, 7, 0, "Help"},
    };
    std::vector<Binding> events = {
        {"Seed", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"Command1", Trigger::click, [&program](Ui& ui) { ok(ui, program); }},
        {"Command2", Trigger::click, [](Ui& ui) { ui.unload(); }},
        {"Help", Trigger::click, [](Ui& ui) { ui.messageBox(helpText, "Defining the seed"); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
