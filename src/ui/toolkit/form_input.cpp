/*
 * Turns one key press or mouse click into changes of the form's state and a FormAction that names
 * the control whose Click is due. In both entry points an open combo box list takes the input
 * first. After that formKey tries the form-wide keys, then access letters, then the focused
 * control, while formClick tries the control box and then the controls in order. No event runs
 * here.
 */
#include "ui/toolkit/form_input.hpp"

#include "ui/toolkit/combo.hpp"
#include "ui/toolkit/draw_form.hpp"
#include "ui/toolkit/focus.hpp"
#include "ui/toolkit/geometry.hpp"
#include "ui/toolkit/list_box.hpp"
#include "ui/toolkit/menu_text.hpp"
#include "ui/toolkit/text_edit.hpp"

namespace selva {

namespace {

// The first match in control order wins. The -1 for no match can go straight into
// FormAction::click, where it means no event.
int buttonWith(const FormState& form, unsigned flag) {
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const ControlRow& row = *form.controls[i].row;
        if (row.kind == ControlKind::button && (row.flags & flag)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A combo box's or a list box's Click comes when its choice changes, by a key or in its list.
FormAction comboAction(ControlState& combo, int index, int before) {
    // The choice must be saved before the key or click is passed on, because it changes in place.
    // Going from item 2 to item 2 yields -1.
    return {combo.selected != before ? index : -1};
}

FormAction toggle(ControlState& check, int index) {
    check.value = check.value ? 0 : 1;
    check.edited = true;
    return {index};
}

// The button or check box whose caption marks this letter with "&", or -1. A plain letter
// counts only where it would not be typed into a text box.
int accessed(const FormState& form, const KeyPress& key, ControlKind focused) {
    const std::optional<char> letter = accessLetter(key);
    if (!letter || (key.code == KeyPress::Code::character && focused == ControlKind::textBox)) {
        return -1;
    }
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const ControlState& c = form.controls[i];
        const ControlKind kind = c.row->kind;
        // The letter is read from the control's present text, not its row's caption, so it follows
        // a caption changed at run time.
        if ((kind == ControlKind::button || kind == ControlKind::checkBox) &&
            parseMenuText(c.text).access == letter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

FormAction formKey(FormState& form, const KeyPress& key) {
    using Code = KeyPress::Code;
    ControlState* focused =
        form.focus >= 0 ? &form.controls[static_cast<std::size_t>(form.focus)] : nullptr;
    // With nothing focused the kind stands at label, which matches none of the kinds tested below,
    // so Enter still looks for the default button.
    const ControlKind kind = focused ? focused->row->kind : ControlKind::label;
    // This must come before the switch, or Tab, Enter and Esc would act on the form while the list
    // is open.
    if (focused && kind == ControlKind::comboBox && focused->listOpen) {
        const int before = focused->selected;
        comboKey(*focused, key);
        return comboAction(*focused, form.focus, before);
    }
    switch (key.code) {
        case Code::tab:
        case Code::backTab:
            moveFocus(form, nextInTabOrder(form, form.focus, key.code == Code::backTab), true);
            return {};
        case Code::enter:
            // A focused button takes Enter for itself even when another one is the default.
            return {kind == ControlKind::button ? form.focus : buttonWith(form, defaultButton)};
        case Code::esc:
            return {buttonWith(form, cancelButton)};
        default:
            break;
    }
    // The focus stays, so that Enter after a button's letter still means the default button.
    if (const int access = accessed(form, key, kind); access >= 0) {
        ControlState& control = form.controls[static_cast<std::size_t>(access)];
        return control.row->kind == ControlKind::checkBox ? toggle(control, access)
                                                          : FormAction{access};
    }
    if (!focused) {
        return {};
    }
    const bool space = key.code == Code::character && key.ch == ' ';
    switch (kind) {
        case ControlKind::textBox: {
            const EditOutcome outcome = editText(*focused, key, focused->row->width);
            return {-1, outcome == EditOutcome::refused};
        }
        case ControlKind::button:
            return {space ? form.focus : -1};
        case ControlKind::checkBox:
            return space ? toggle(*focused, form.focus) : FormAction{};
        case ControlKind::comboBox: {
            const int before = focused->selected;
            comboKey(*focused, key);
            return comboAction(*focused, form.focus, before);
        }
        case ControlKind::listBox: {
            const int before = focused->selected;
            listBoxKey(*focused, key);
            return comboAction(*focused, form.focus, before);
        }
        default:
            return {};
    }
}

FormAction formClick(FormState& form, int row, int column) {
    if (form.focus >= 0) {
        ControlState& focused = form.controls[static_cast<std::size_t>(form.focus)];
        if (focused.row->kind == ControlKind::comboBox && focused.listOpen) {
            const Rect list = comboListRect(form, form.focus);
            const int before = focused.selected;
            // The list's first and last rows are its border and choose nothing. With list.row 5
            // and height 6, rows 6 to 9 map to the first shown item plus 0 to 3.
            if (list.contains(row, column) && row > list.row && row < list.row + list.height - 1) {
                selectItem(focused, listTop(focused) + row - list.row - 1);
            }
            // Whatever was hit, the list closes and the click ends here, so a control under it
            // does not react.
            focused.listOpen = false;
            return comboAction(focused, form.focus, before);
        }
    }
    if (form.table().controlBox && controlBoxRect(form.table()).contains(row, column)) {
        return {-1, false, true};
    }
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const int index = static_cast<int>(i);
        ControlState& control = form.controls[i];
        // Labels, frames and the like are passed over, so a click inside a frame reaches the
        // control drawn in it.
        if (!takesFocus(control.row->kind) || !controlRect(form, index).contains(row, column)) {
            continue;
        }
        moveFocus(form, index, false);
        switch (control.row->kind) {
            case ControlKind::button:
                return {index};
            case ControlKind::textBox:
                placeCursor(control, column - controlRect(form, index).column);
                return {};
            case ControlKind::checkBox:
                return toggle(control, index);
            case ControlKind::listBox: {
                const Rect r = controlRect(form, index);
                const int before = control.selected;
                listBoxClick(control, row - r.row,
                             listBoxScrolls(control) && column == r.column + r.width - 1);
                return comboAction(control, index, before);
            }
            default:
                // Only a combo box gets here, as takesFocus has filtered out the rest. Opening the
                // list is not yet a choice; with nothing chosen the highlight starts at item 0.
                control.listOpen = true;
                control.highlight = control.selected < 0 ? 0 : control.selected;
                return {};
        }
    }
    return {};
}

}  // namespace selva
