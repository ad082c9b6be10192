#include "ui/forms/intro.hpp"

#include "base/version.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

FormDefinition introForm(Program&) {
    using enum ControlKind;
    // No control box: closing the intro that way would end the program before it began.
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Intro", "", 2, 15, 21, 46, 1, 7, 0, false, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 0, 12, 3, 19, 0, 3, 14, " \x02 Selvagorium \x02", bordered},
        {label, "Label2", 2, "", 4, 6, 4, 32, 0, 3, 1,
         "Artificial-life simulation\rSelvagorium team, v" SELVA_VERSION ", 2026", bordered},
        {label, "Label3", 3, "", 9, 2, 6, 40, 0, 3, 0,
         "Free to copy and share for teaching. Send comments and bug reports to the "
         "Selvagorium project.",
         bordered},
        {button, "Command1", 4, "", 16, 8, 3, 29, 1, 7, 0, "Press <ENTER> to continue"},
    };
    std::vector<Binding> events = {
        {"Command1", Trigger::click,
         [](Ui& ui) {
             ui.unload();
             ui.show("penmen");
         }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
