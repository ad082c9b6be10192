/*
 * Runs forms on a text terminal: it keeps which are loaded and shown, draws them, and turns events
 * into changes of form state or calls of bound procedures. Forms are looked up by the nameKey of
 * their name, and one must be added before it can be loaded. The back of stack_ is the active
 * form, and a key in stack_ must also be in loaded_. step draws, waits for one event and
 * dispatches it; run repeats that, and a modal show repeats it again inside the caller, so a
 * procedure can change the stack beneath the code that raised it.
 */
#include "ui/toolkit/desktop.hpp"

#include <algorithm>
#include <stdexcept>

#include "ui/toolkit/draw_form.hpp"
#include "ui/toolkit/focus.hpp"
#include "ui/toolkit/form_input.hpp"
#include "ui/toolkit/menu_text.hpp"
#include "ui/toolkit/message_box.hpp"
#include "ui/toolkit/names.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

// A drop-down list closes when its window goes to the back.
void closeList(FormState& form) {
    if (form.focus >= 0) {
        form.controls[static_cast<std::size_t>(form.focus)].listOpen = false;
    }
}

}  // namespace

Desktop::Desktop(Terminal& terminal) : terminal_(terminal), canvas_(Canvas::formsRows) {}

void Desktop::add(FormDefinition definition) {
    std::string key = nameKey(definition.table.name);
    // A loaded form points into its definition.
    if (state(key) != nullptr) {
        throw std::logic_error("form " + definition.table.name +
                               " is loaded: it cannot be replaced");
    }
    definitions_[key] = std::make_unique<FormDefinition>(std::move(definition));
}

FormState* Desktop::state(const std::string& key) {
    const auto it = loaded_.find(key);
    return it == loaded_.end() ? nullptr : it->second.get();
}

void Desktop::run() {
    while (!quit_ && !stack_.empty()) {
        step();
    }
}

// Returns the state at once if the form is loaded, so its Load procedure runs only on the call
// that creates it.
FormState& Desktop::load(std::string_view form) {
    const std::string key = nameKey(form);
    if (FormState* loaded = state(key)) {
        return *loaded;
    }
    const auto definition = definitions_.find(key);
    if (definition == definitions_.end()) {
        throw std::out_of_range("no form named " + std::string(form));
    }
    // Copied, because the Load procedure may unload the form and then add another definition under
    // the same key.
    const std::string name = definition->second->table.name;
    // Stored before Load is raised, so that a procedure reaching for its own form finds this state
    // instead of loading it again.
    loaded_[key] = std::make_unique<FormState>(loadState(*definition->second));
    raise(key, Trigger::load, name);
    // Looked up afresh, as the Load procedure may have unloaded the form. What it set in the
    // controls does not count as edited.
    if (FormState* loaded = state(key)) {
        for (ControlState& control : loaded->controls) {
            control.edited = false;
        }
        return *loaded;
    }
    throw std::logic_error("the Load procedure of form " + name + " unloaded it");
}

bool Desktop::isLoaded(std::string_view form) const {
    return loaded_.contains(nameKey(form));
}

bool Desktop::isShown(std::string_view form) const {
    return std::find(stack_.begin(), stack_.end(), nameKey(form)) != stack_.end();
}

std::string Desktop::activeForm() const {
    return stack_.empty() ? std::string() : loaded_.at(stack_.back())->table().name;
}

// A modal show returns only when the form is hidden or unloaded, or the desktop quits; a modeless
// one returns at once.
void Desktop::show(std::string_view form, ShowMode mode, std::string_view owner) {
    const std::string key = nameKey(form);
    const std::string ownerKey = nameKey(owner);
    FormState& f = load(form);
    menuForm_.reset();
    f.modal = mode == ShowMode::modal;
    // Only a modeless form gets an owner, and only a shown one. The owns test prevents a cycle: if
    // A owns B, showing A with owner B walks from B to A, finds A itself and leaves A without an
    // owner.
    const bool owned = !f.modal && isShown(ownerKey) && !owns(key, ownerKey);
    f.owner = owned ? ownerKey : std::string();
    // A form shown again after hide keeps the focus it had.
    if (f.focus < 0) {
        moveFocus(f, firstInTabOrder(f), true);
    }
    if (!stack_.empty() && stack_.back() != key) {
        closeList(*loaded_.at(stack_.back()));
    }
    // Erasing first keeps each key in the stack once; a form already shown just moves to the top.
    std::erase(stack_, key);
    stack_.push_back(key);
    // The insert fails if an outer call already waits for this form, so a repeated modal show only
    // raises it and starts no second loop.
    if (mode == ShowMode::modal && waiting_.insert(key).second) {
        // Over however the wait ends, so that a later show waits again.
        struct Wait {
            std::set<std::string>& waiting;
            const std::string& key;
            ~Wait() { waiting.erase(key); }
        } wait{waiting_, key};
        while (!quit_ && isShown(key)) {
            step();
        }
    }
}

// Takes the form off the screen but keeps its state loaded. A modal show waiting for it ends at
// its next check of isShown.
void Desktop::hide(std::string_view form) {
    const std::string key = nameKey(form);
    if (FormState* f = state(key)) {
        f->modal = false;
    }
    std::erase(stack_, key);
    if (menuForm_ == key) {
        menuForm_.reset();
    }
}

void Desktop::unload(std::string_view form) {
    // Comes before the erase: drawing and input look up every stack key with loaded_.at, which
    // throws for a key that is gone.
    hide(form);
    loaded_.erase(nameKey(form));
}

ControlState& Desktop::control(std::string_view form, std::string_view name) {
    FormState& f = load(form);
    const int index = f.find(name);
    if (index < 0) {
        throw std::out_of_range("no control named " + std::string(name) + " on form " +
                                std::string(form));
    }
    return f.controls[static_cast<std::size_t>(index)];
}

void Desktop::focus(std::string_view form, std::string_view name) {
    FormState& f = load(form);
    // Called for its exception: an unknown name throws here, before moveFocus could get a negative
    // index.
    control(form, name);
    moveFocus(f, f.find(name), false);
}

void Desktop::messageBox(std::string_view text, std::string_view title) {
    // The counter gives each box its own name, so a box opened while another is still waiting does
    // not collide with it.
    const std::string name = "message box " + std::to_string(++messageBoxes_);
    add(messageBoxForm(name, text, title));
    show(name, ShowMode::modal);
    unload(name);
    // Only after unload, since the loaded state points into the definition.
    definitions_.erase(nameKey(name));
}

// Draws, then waits for a single event without dispatching it: a key goes to the caller, quit sets
// the flag, and mouse or resize events are dropped. A timeout also gives nullopt.
std::optional<KeyPress> Desktop::watch(int milliseconds) {
    render();
    terminal_.present(canvas_, std::nullopt);
    const std::optional<Event> event = terminal_.pollEvent(milliseconds);
    if (event && event->kind == Event::Kind::quit) {
        quit_ = true;
    }
    if (event && event->kind == Event::Kind::key) {
        return event->key;
    }
    return std::nullopt;
}

void Desktop::beep() {
    terminal_.beep();
}

// Only sets the flag. The running procedure goes on, then each nested modal wait and run itself
// stop at their next check.
void Desktop::quit() {
    quit_ = true;
}

void Desktop::step() {
    render();
    std::optional<CursorAt> cursor;
    if (!menuForm_ && !stack_.empty()) {
        cursor = textCursor(*loaded_.at(stack_.back()));
    }
    terminal_.present(canvas_, cursor);
    dispatch(terminal_.nextEvent());
}

void Desktop::render() {
    canvas_.clear();
    for (const std::string& key : drawOrder()) {
        const FormState& f = *loaded_.at(key);
        drawForm(canvas_, f, key == stack_.back());
        if (f.hasMenu()) {
            drawMenuBar(canvas_, f, menuForm_ == key ? &menu_ : nullptr);
        }
    }
    if (stack_.empty()) {
        return;
    }
    // The open list and the menu drop are drawn after all the forms, so that no window covers
    // them.
    const FormState& top = *loaded_.at(stack_.back());
    if (top.focus >= 0 && top.controls[static_cast<std::size_t>(top.focus)].listOpen) {
        drawComboList(canvas_, top, top.focus);
    }
    if (menuForm_) {
        drawMenuDrop(canvas_, *loaded_.at(*menuForm_), menu_);
    }
}

void Desktop::dispatch(const Event& event) {
    switch (event.kind) {
        case Event::Kind::quit:
            quit_ = true;
            break;
        case Event::Kind::key:
            onKey(event.key);
            break;
        case Event::Kind::mouse:
            if (event.mouse.released) {
                onClick(event.mouse.row, event.mouse.column);
            }
            break;
        // Nothing to do here, as the next step redraws the whole canvas.
        case Event::Kind::resize:
            break;
    }
}

// The forms that may take input, from the top down to and including the first modal one. With
// main, a modal dialog and a modeless tool stacked in that order, it gives tool and dialog, but
// not main.
std::vector<std::string> Desktop::reachable() const {
    std::vector<std::string> forms;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
        forms.push_back(*it);
        if (loaded_.at(*it)->modal) {
            break;
        }
    }
    return forms;
}

// An owner that is hidden or unloaded counts as none, so the form is then drawn as a root of its
// own.
std::string Desktop::shownOwner(const std::string& key) const {
    const std::string& owner = loaded_.at(key)->owner;
    return isShown(owner) ? owner : std::string();
}

// Whether `key` is `owner` or one of the forms it owns, however deep; so that no form comes to
// own itself.
bool Desktop::owns(const std::string& owner, const std::string& key) const {
    for (std::string at = key; !at.empty();) {
        if (at == owner) {
            return true;
        }
        const auto it = loaded_.find(at);
        at = it == loaded_.end() ? std::string() : it->second->owner;
    }
    return false;
}

// The forms without a shown owner in stack order, each followed by the forms it owns, also in
// stack order: among its owner's forms the one that last took the keys is on top.
std::vector<std::string> Desktop::drawOrder() const {
    // For a stack of tool, main, where main owns tool, the order is main, tool: the owned form
    // stays in front even while main is active.
    std::vector<std::string> order;
    const auto place = [&](const auto& self, const std::string& key) -> void {
        order.push_back(key);
        for (const std::string& other : stack_) {
            if (shownOwner(other) == key) {
                self(self, other);
            }
        }
    };
    for (const std::string& key : stack_) {
        if (shownOwner(key).empty()) {
            place(place, key);
        }
    }
    return order;
}

std::string Desktop::menuOwner() const {
    for (const std::string& key : reachable()) {
        if (loaded_.at(key)->hasMenu()) {
            return key;
        }
    }
    return {};
}

void Desktop::activateMenu(const std::string& form) {
    menuForm_ = form;
    menu_ = MenuState{};
}

void Desktop::afterMenu(const MenuOutcome& outcome) {
    if (!outcome.close) {
        return;
    }
    // Copied before the reset destroys it. The menu is closed before the click is raised, so the
    // procedure starts with no menu open.
    const std::string form = *menuForm_;
    menuForm_.reset();
    if (outcome.chosen >= 0) {
        const FormState& f = *loaded_.at(form);
        raise(form, Trigger::click, f.controls[static_cast<std::size_t>(outcome.chosen)].row->name);
    }
}

// The menu bar sees a key before the active form, so that F10, Alt+letter and the Ctrl
// shortcuts reach the main window while a modeless dialog has the focus.
void Desktop::onKey(const KeyPress& key) {
    if (stack_.empty()) {
        return;
    }
    if (menuForm_) {
        afterMenu(menuKey(*loaded_.at(*menuForm_), menu_, key));
        return;
    }
    const std::string owner = menuOwner();
    if (!owner.empty()) {
        const FormState& f = *loaded_.at(owner);
        const bool f10 = key.code == KeyPress::Code::function && key.ch == 10;
        const bool alt = key.code == KeyPress::Code::alt;
        const std::optional<char> letter = accessLetter(key);
        if (f10 || (alt && letter && titleFor(f, *letter) >= 0)) {
            activateMenu(owner);
            // The same keystroke goes on to the menu, so Alt+letter both enters the bar and acts
            // on its title.
            if (alt) {
                afterMenu(menuKey(f, menu_, key));
            }
            return;
        }
        const int item = shortcutItem(f, key);
        if (item >= 0) {
            raise(owner, Trigger::click, f.controls[static_cast<std::size_t>(item)].row->name);
            return;
        }
    }
    // A copy, since the raised procedure may change the stack.
    const std::string top = stack_.back();
    const FormAction action = formKey(*loaded_.at(top), key);
    if (action.beep) {
        terminal_.beep();
    }
    if (action.click >= 0) {
        raise(top, Trigger::click,
              loaded_.at(top)->controls[static_cast<std::size_t>(action.click)].row->name);
    }
}

void Desktop::onClick(int row, int column) {
    if (stack_.empty()) {
        return;
    }
    if (menuForm_) {
        afterMenu(menuClick(*loaded_.at(*menuForm_), menu_, row, column));
        return;
    }
    // An open drop-down list may hang below its form: the click is its own, wherever it lands.
    if (FormState& top = *loaded_.at(stack_.back());
        top.focus >= 0 && top.controls[static_cast<std::size_t>(top.focus)].listOpen) {
        if (const FormAction action = formClick(top, row, column); action.click >= 0) {
            raise(stack_.back(), Trigger::click,
                  top.controls[static_cast<std::size_t>(action.click)].row->name);
        }
        return;
    }
    // The click is the topmost window's where it lands, if that window takes input.
    const std::vector<std::string> order = drawOrder();
    const std::vector<std::string> takesInput = reachable();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::string& key = *it;
        FormState& f = *loaded_.at(key);
        if (!formRect(f.table()).contains(row, column)) {
            continue;
        }
        // The topmost window under the click is behind a modal form: the click is dropped and does
        // not fall through to a window below.
        if (std::find(takesInput.begin(), takesInput.end(), key) == takesInput.end()) {
            return;
        }
        if (key != stack_.back()) {
            closeList(*loaded_.at(stack_.back()));
            std::erase(stack_, key);
            stack_.push_back(key);
        }
        // The menu bar is the row under the form's top row: with top 3, a click on row 4 goes to
        // the menu.
        if (f.hasMenu() && row == f.table().top + 1) {
            activateMenu(key);
            afterMenu(menuClick(f, menu_, row, column));
            return;
        }
        const FormAction action = formClick(f, row, column);
        if (action.close) {
            // Closing raises no procedure. It destroys f, which must not be used after this.
            unload(key);
        } else if (action.click >= 0) {
            raise(key, Trigger::click,
                  f.controls[static_cast<std::size_t>(action.click)].row->name);
        }
        return;
    }
}

void Desktop::raise(const std::string& form, Trigger trigger, const std::string& control) {
    const auto definition = definitions_.find(form);
    if (definition == definitions_.end()) {
        return;
    }
    for (const Binding& binding : definition->second->bindings) {
        if (binding.trigger == trigger && sameName(binding.control, control)) {
            // Copied, as the procedure may unload its form and have the definition replaced,
            // destroying the binding. For the same reason the loop ends after the call; only the
            // first matching binding runs.
            const Procedure run = binding.run;
            Ui ui(*this, definition->second->table.name);
            run(ui);
            return;
        }
    }
}

}  // namespace selva
