/*
 * Builds the run-time state of a form from its definition and answers questions about it. Controls
 * keep the order of the table's rows, so an index into one fits the other.
 */
#include "ui/toolkit/form_state.hpp"

#include "ui/toolkit/names.hpp"

namespace selva {

int FormState::find(std::string_view name) const {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (sameName(controls[i].row->name, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool FormState::hasMenu() const {
    for (const ControlState& c : controls) {
        if (c.row->kind == ControlKind::menuItem) {
            return true;
        }
    }
    return false;
}

FormState loadState(const FormDefinition& definition) {
    FormState form;
    form.definition = &definition;
    for (const ControlRow& row : definition.table.controls) {
        ControlState control;
        // The state points into the definition rather than copying it, so the definition must
        // outlive the state and its rows must not move.
        control.row = &row;
        control.text = row.caption;
        form.controls.push_back(std::move(control));
    }
    return form;
}

bool takesFocus(ControlKind kind) {
    return kind == ControlKind::textBox || kind == ControlKind::button ||
           kind == ControlKind::checkBox || kind == ControlKind::comboBox ||
           kind == ControlKind::listBox;
}

}  // namespace selva
