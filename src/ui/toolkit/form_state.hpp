#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/chart_data.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// What a control holds while its form is loaded.
struct ControlState {
    const ControlRow* row = nullptr;
    std::string text;  // caption, or a text box's text
    int value = 0;     // a check box: 0 or 1
    std::vector<std::string> items;
    int selected = -1;  // the chosen item of a combo box or a list box
    // A text box's editor: the cursor before character `cursor`, the first shown at `scroll`;
    // a list box's first item shown, also `scroll`.
    int cursor = 0;
    int scroll = 0;
    bool allSelected = false;
    // A combo box's drop-down list, open with `highlight` marked.
    bool listOpen = false;
    int highlight = 0;
    Chart chart;  // what a chart control shows
    // Whether the text, the selection, the items or the check changed since the form's Load
    // event: until then the control still shows what it was loaded with.
    bool edited = false;
};

struct FormState {
    const FormDefinition* definition = nullptr;
    std::vector<ControlState> controls;
    bool modal = false;  // shown modally: the windows under it take no input
    // The form whose procedure showed this one modeless: while both are shown, this one is
    // drawn above it. Empty for a modal form and for one shown from nowhere.
    std::string owner;
    int focus = -1;  // index into controls

    const FormTable& table() const { return definition->table; }
    int find(std::string_view name) const;  // -1 when no control has that name
    bool hasMenu() const;
};

FormState loadState(const FormDefinition& definition);

bool takesFocus(ControlKind kind);

}  // namespace selva
