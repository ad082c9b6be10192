#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "screen/canvas.hpp"
#include "ui/toolkit/event.hpp"
#include "ui/toolkit/form_state.hpp"
#include "ui/toolkit/form_table.hpp"
#include "ui/toolkit/menu_bar.hpp"
#include "ui/toolkit/terminal.hpp"

namespace selva {

enum class ShowMode : std::uint8_t { modeless, modal };

// The screen of forms: the registered forms, the loaded ones, the window stack and the event
// loop. Forms are found by name ignoring case.
class Desktop {
  public:
    explicit Desktop(Terminal& terminal);
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Registers a form, or replaces one that is not loaded; throws std::logic_error when a form
    // of that name is loaded.
    void add(FormDefinition definition);

    // Serves events until no form is shown or input ends.
    void run();
    // Loads the form if need be and shows it on top; a modal show returns once it is hidden or
    // unloaded, and meanwhile the forms under it take no input. A form shown modeless by a
    // procedure of another shown form, its owner, stays above the owner even when the owner
    // takes the keys again, as a dialog should stay above the window that opened it. A modal
    // show of a form whose earlier modal show still waits (a procedure hid it meanwhile) puts
    // it back on top, modal, and returns at once: the earlier show goes on waiting.
    void show(std::string_view form, ShowMode mode, std::string_view owner = {});
    void hide(std::string_view form);
    void unload(std::string_view form);
    // Loads the form (running its Load event) unless it is loaded; throws std::logic_error when
    // the Load event unloads the form again.
    FormState& load(std::string_view form);
    bool isLoaded(std::string_view form) const;
    bool isShown(std::string_view form) const;
    // The form on top of the window stack, which has the keys; empty when none is shown.
    std::string activeForm() const;

    // A control of a form, loading the form first; throws std::out_of_range for an unknown name.
    ControlState& control(std::string_view form, std::string_view name);
    void focus(std::string_view form, std::string_view name);

    void messageBox(std::string_view text, std::string_view title);
    // For a procedure that works on while the user watches: shows the forms as they stand and
    // waits at most that many milliseconds for a key, which no form sees. The end of input
    // quits.
    std::optional<KeyPress> watch(int milliseconds);
    void beep();
    // Leaves every loop: the program then ends.
    void quit();
    bool quitting() const { return quit_; }

  private:
    void step();
    void render();
    void dispatch(const Event& event);
    void onKey(const KeyPress& key);
    void onClick(int row, int column);
    void afterMenu(const MenuOutcome& outcome);
    void activateMenu(const std::string& form);
    void raise(const std::string& form, Trigger trigger, const std::string& control);
    std::vector<std::string> reachable() const;  // top first: the forms that take input
    std::vector<std::string> drawOrder() const;  // bottom first: owned forms above their owners
    std::string shownOwner(const std::string& key) const;
    bool owns(const std::string& owner, const std::string& key) const;
    std::string menuOwner() const;
    FormState* state(const std::string& key);

    Terminal& terminal_;
    std::map<std::string, std::unique_ptr<FormDefinition>> definitions_;
    std::map<std::string, std::unique_ptr<FormState>> loaded_;
    std::vector<std::string> stack_;  // bottom first, in the order the forms took the keys
    std::set<std::string> waiting_;   // the forms whose modal show has not returned
    std::optional<std::string> menuForm_;
    MenuState menu_;
    Canvas canvas_;
    int messageBoxes_ = 0;
    bool quit_ = false;
};

}  // namespace selva
