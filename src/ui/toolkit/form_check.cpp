/*
 * Checks a form's definition before use and returns its faults as readable messages, an empty list
 * meaning that none were found. checkForm goes over the window first, then each control with
 * checkPlace for its position, and last the bindings, in both directions: each procedure needs a
 * control that can raise its event, and each command needs a procedure. It gathers faults rather
 * than stopping at the first, so one run can report several.
 */
#include "ui/toolkit/form_check.hpp"

#include <map>
#include <set>

#include "screen/canvas.hpp"
#include "ui/toolkit/form_state.hpp"
#include "ui/toolkit/names.hpp"

namespace selva {

namespace {

struct Size {
    int height;
    int width;
};

// Gives the first row of that name, as a pointer into the table, or null when there is none; the
// callers test for null.
const ControlRow* findRow(const FormTable& table, const std::string& name) {
    for (const ControlRow& row : table.controls) {
        if (sameName(row.name, name)) {
            return &row;
        }
    }
    return nullptr;
}

bool hasMenu(const FormTable& table) {
    for (const ControlRow& row : table.controls) {
        if (row.kind == ControlKind::menuItem) {
            return true;
        }
    }
    return false;
}

// A menu item has no list of its children; they are found by their container naming it.
bool hasChildren(const FormTable& table, const ControlRow& item) {
    for (const ControlRow& row : table.controls) {
        if (row.kind == ControlKind::menuItem && sameName(row.container, item.name)) {
            return true;
        }
    }
    return false;
}

void checkPlace(const FormTable& table, const ControlRow& row, std::vector<std::string>& out) {
    const std::string who = "control " + row.name;
    if (row.kind == ControlKind::menuItem) {
        if (row.container.empty()) {
            return;
        }
        const ControlRow* parent = findRow(table, row.container);
        // The parent must itself have no container, so menus are one level deep: titles and the
        // items under them.
        if (!parent || parent->kind != ControlKind::menuItem || !parent->container.empty()) {
            out.push_back(who + ": its menu " + row.container + " is not a title of the menu bar");
        }
        return;
    }
    // The border takes two rows and two columns, and a menu bar one more row: a form of 25 by 80
    // with a menu leaves 22 by 78.
    Size inside{table.height - 2 - (hasMenu(table) ? 1 : 0), table.width - 2};
    if (!row.container.empty()) {
        const ControlRow* frame = findRow(table, row.container);
        // Comparing with the row itself stops a frame from being its own container.
        if (!frame || frame->kind != ControlKind::frame || frame == &row) {
            out.push_back(who + ": its container " + row.container + " is not a frame");
            // With no valid frame there is no size to measure against, so the remaining checks are
            // skipped.
            return;
        }
        inside = {frame->height - 2, frame->width - 2};
    }
    // Positions count from 0 inside the container: in 22 rows, a control at row 19 that is 3 high
    // just fits, and at row 20 it does not.
    if (row.row < 0 || row.column < 0 || row.height < 1 || row.width < 1 ||
        row.row + row.height > inside.height || row.column + row.width > inside.width) {
        out.push_back(who + ": does not fit inside its container");
    }
    const bool oneRow = row.kind == ControlKind::textBox || row.kind == ControlKind::checkBox ||
                        row.kind == ControlKind::comboBox;
    if ((oneRow && row.height != 1) || (row.kind == ControlKind::button && row.height != 3)) {
        out.push_back(who + ": has the wrong height for its kind");
    }
}

// Tells whether the event can happen at all: load for the form itself, click for the kinds listed
// below. A menu title with items under it raises no click.
bool raises(const FormTable& table, const Binding& binding) {
    if (sameName(binding.control, table.name)) {
        return binding.trigger == Trigger::load;
    }
    const ControlRow* row = findRow(table, binding.control);
    if (!row || binding.trigger != Trigger::click) {
        return false;
    }
    return row->kind == ControlKind::button || row->kind == ControlKind::checkBox ||
           row->kind == ControlKind::comboBox || row->kind == ControlKind::listBox ||
           (row->kind == ControlKind::menuItem && !hasChildren(table, *row));
}

}  // namespace

std::vector<std::string> checkForm(const FormDefinition& form) {
    const FormTable& table = form.table;
    std::vector<std::string> out;
    if (table.top < 0 || table.left < 0 || table.top + table.height > Canvas::formsRows ||
        table.left + table.width > Canvas::columns || table.height < 3 || table.width < 3) {
        out.push_back("form " + table.name + ": does not fit on the 80 x 25 screen");
    }
    if (table.borderStyle != 1 && table.borderStyle != 2) {
        out.push_back("form " + table.name + ": border style must be 1 or 2");
    }
    std::set<std::string> names;
    std::set<int> indexes;
    std::set<int> tabs;
    int defaults = 0;
    int cancels = 0;
    for (const ControlRow& row : table.controls) {
        const std::string who = "control " + row.name;
        // The set holds nameKey's form of each name, so names that differ only in ways it ignores
        // count as duplicates. The form's own name is taken too, since a binding finds its target
        // by name alone.
        if (row.name.empty() || !names.insert(nameKey(row.name)).second ||
            sameName(row.name, table.name)) {
            out.push_back(who + ": name is empty or not unique");
        }
        if (!indexes.insert(row.index).second) {
            out.push_back(who + ": index " + std::to_string(row.index) + " is not unique");
        }
        if (takesFocus(row.kind)) {
            // A number below 1 is not put in the set, so two controls without a tab order are each
            // reported as missing one and do not clash.
            if (row.tabOrder < 1 || !tabs.insert(row.tabOrder).second) {
                out.push_back(who + ": tab order " + std::to_string(row.tabOrder) +
                              " is missing or not unique");
            }
        } else if (row.tabOrder != 0) {
            out.push_back(who + ": takes no focus but has a tab order");
        }
        if ((row.flags & (defaultButton | cancelButton)) && row.kind != ControlKind::button) {
            out.push_back(who + ": only a command button can be default or cancel");
        }
        if (row.kind == ControlKind::button) {
            // Only buttons are counted, so a wrong flag on another kind gives its own message and
            // not this one as well.
            defaults += (row.flags & defaultButton) ? 1 : 0;
            cancels += (row.flags & cancelButton) ? 1 : 0;
        }
        checkPlace(table, row, out);
    }
    if (defaults > 1 || cancels > 1) {
        out.push_back("form " + table.name + ": more than one default or cancel button");
    }
    std::map<std::pair<std::string, Trigger>, int> bound;
    for (const Binding& binding : form.bindings) {
        if (!raises(table, binding)) {
            out.push_back("procedure for " + binding.control + ": no such control or event");
        }
        if (!binding.run) {
            out.push_back("procedure for " + binding.control + ": is empty");
        }
        // Testing for exactly 2 reports a pair once, even when it is bound three times.
        if (++bound[{nameKey(binding.control), binding.trigger}] == 2) {
            out.push_back("procedure for " + binding.control + ": bound twice");
        }
    }
    for (const ControlRow& row : table.controls) {
        // Buttons and menu items without children do nothing but run their procedure, so they must
        // have one; check boxes and lists may go without.
        const bool command = row.kind == ControlKind::button ||
                             (row.kind == ControlKind::menuItem && !hasChildren(table, row));
        if (command && !bound.contains({nameKey(row.name), Trigger::click})) {
            out.push_back("control " + row.name + ": has no Click procedure");
        }
    }
    return out;
}

}  // namespace selva
