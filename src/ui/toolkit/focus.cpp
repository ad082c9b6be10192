/*
 * Works out the tab order afresh from the control rows on each call and moves the focus between
 * controls, which are named by their index in form.controls, with -1 for none.
 */
#include "ui/toolkit/focus.hpp"

#include <algorithm>

#include "ui/toolkit/text_edit.hpp"

namespace selva {

namespace {

std::vector<int> tabOrder(const FormState& form) {
    std::vector<int> order;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const ControlRow& row = *form.controls[i].row;
        if (takesFocus(row.kind) && row.tabOrder > 0) {
            order.push_back(static_cast<int>(i));
        }
    }
    // Controls with equal tab numbers keep their table order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return form.controls[static_cast<std::size_t>(a)].row->tabOrder <
               form.controls[static_cast<std::size_t>(b)].row->tabOrder;
    });
    return order;
}

}  // namespace

int firstInTabOrder(const FormState& form) {
    const std::vector<int> order = tabOrder(form);
    return order.empty() ? -1 : order.front();
}

int nextInTabOrder(const FormState& form, int from, bool backwards) {
    const std::vector<int> order = tabOrder(form);
    if (order.empty()) {
        return -1;
    }
    const auto at = std::find(order.begin(), order.end(), from);
    // The starting control may be outside the order, or -1; Tab then enters at the front and going
    // backwards at the back.
    if (at == order.end()) {
        return backwards ? order.back() : order.front();
    }
    const auto size = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t i = at - order.begin();
    // Adding the size first keeps the remainder from going negative: from 0 of 4 backwards gives
    // 3.
    i = backwards ? (i + size - 1) % size : (i + 1) % size;
    return order[static_cast<std::size_t>(i)];
}

void moveFocus(FormState& form, int control, bool byKeyboard) {
    if (form.focus >= 0) {
        ControlState& old = form.controls[static_cast<std::size_t>(form.focus)];
        // The control left behind loses its selection and its open list, even when the focus goes
        // nowhere.
        old.allSelected = false;
        old.listOpen = false;
    }
    form.focus = control;
    if (control < 0) {
        return;
    }
    ControlState& now = form.controls[static_cast<std::size_t>(control)];
    if (byKeyboard && now.row->kind == ControlKind::textBox) {
        now.allSelected = !now.text.empty();
        // The cursor goes to the end of the text, so the view must follow it.
        now.cursor = static_cast<int>(now.text.size());
        keepCursorInView(now, now.row->width);
    }
}

}  // namespace selva
