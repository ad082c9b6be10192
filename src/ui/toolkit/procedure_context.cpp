/*
 * Gives event procedures access to forms and controls by name, passing the work to the Desktop. Ui
 * supplies its own form's name where none is given and hands out ControlRefs, which hold names
 * instead of pointers to control state. The Desktop must outlive both.
 */
#include "ui/toolkit/procedure_context.hpp"

#include <algorithm>

#include "ui/toolkit/combo.hpp"
#include "ui/toolkit/text_edit.hpp"

namespace selva {

namespace {

bool hasItems(const ControlState& c) {
    return c.row->kind == ControlKind::comboBox || c.row->kind == ControlKind::listBox;
}

}  // namespace

ControlRef::ControlRef(Desktop& desktop, std::string form, std::string name)
    : desktop_(&desktop), form_(std::move(form)), name_(std::move(name)) {}

// Looks the control up afresh for each operation, so a ControlRef can be kept while its form is
// unloaded and loaded again. The reference returned here should not be kept that way.
ControlState& ControlRef::state() const {
    return desktop_->control(form_, name_);
}

std::string ControlRef::text() const {
    const ControlState& c = state();
    return hasItems(c) ? selva::selectedText(c) : c.text;
}

void ControlRef::setText(std::string text) {
    ControlState& c = state();
    if (!hasItems(c)) {
        selva::setText(c, std::move(text));
        return;
    }
    // The match is exact, including case, and the first of equal items wins. A missing text gives
    // the item count as index, one past the last item.
    const auto at = std::find(c.items.begin(), c.items.end(), text);
    selectItem(c, static_cast<int>(at - c.items.begin()));
}

int ControlRef::value() const {
    return state().value;
}

void ControlRef::setValue(int value) {
    ControlState& c = state();
    // Compares before the value is overwritten, after reducing any non-zero value to 1. Setting
    // the same value again leaves edited as it was, and nothing here clears it.
    c.edited = c.edited || c.value != (value ? 1 : 0);
    c.value = value ? 1 : 0;
}

bool ControlRef::edited() const {
    return state().edited;
}

void ControlRef::setFocus() {
    desktop_->focus(form_, name_);
}

void ControlRef::setChart(Chart chart) {
    state().chart = std::move(chart);
}

void ControlRef::addItem(std::string item) {
    selva::addItem(state(), std::move(item));
}

int ControlRef::itemCount() const {
    return static_cast<int>(state().items.size());
}

std::string ControlRef::item(int k) const {
    const ControlState& c = state();
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned number
    // and fails too.
    return c.items.at(static_cast<std::size_t>(k));
}

void ControlRef::select(int k) {
    selectItem(state(), k);
}

int ControlRef::selectedIndex() const {
    return state().selected;
}

std::string ControlRef::selectedText() const {
    return selva::selectedText(state());
}

Ui::Ui(Desktop& desktop, std::string form) : desktop_(&desktop), form_(std::move(form)) {}

ControlRef Ui::control(std::string_view name) {
    return {*desktop_, form_, std::string(name)};
}

ControlRef Ui::control(std::string_view form, std::string_view name) {
    return {*desktop_, std::string(form), std::string(name)};
}

void Ui::show(std::string_view form, ShowMode mode) {
    desktop_->show(form, mode, form_);
}

void Ui::hide() {
    desktop_->hide(form_);
}

void Ui::hide(std::string_view form) {
    desktop_->hide(form);
}

void Ui::unload() {
    desktop_->unload(form_);
}

void Ui::unload(std::string_view form) {
    desktop_->unload(form);
}

void Ui::messageBox(std::string_view text, std::string_view title) {
    desktop_->messageBox(text, title);
}

void Ui::beep() {
    desktop_->beep();
}

std::optional<KeyPress> Ui::watch(int milliseconds) {
    return desktop_->watch(milliseconds);
}

void Ui::quit() {
    desktop_->quit();
}

bool Ui::quitting() const {
    return desktop_->quitting();
}

}  // namespace selva
