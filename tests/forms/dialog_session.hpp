#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/parameters.hpp"
#include "screen/canvas.hpp"
#include "support/memory_terminal.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/form_table.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {

// The name of the form's focused control; loads the form if it is closed.
inline std::string focusedName(Desktop& desktop, const std::string& form) {
    const FormState& state = desktop.load(form);
    return state.controls.at(static_cast<std::size_t>(state.focus)).row->name;
}

// The colour bytes of that many cells of black text on white.
inline std::string blackOnWhite(int cells) {
    std::string colours;
    for (int i = 0; i < cells; ++i) {
        colours += "07";
    }
    return colours;
}

// One dialog on a desktop over the memory terminal. Keys are scripted first; showing the
// dialog plays them until it closes or they run out.
class DialogSession {
  public:
    enum class Start { onDefaults, asConstructed };

    DialogSession(std::string form, FormDefinition (*maker)(Program&),
                  Start start = Start::onDefaults)
        : form_(std::move(form)) {
        if (start == Start::onDefaults) {
            applyDefaults(program.params, program.colony);
        }
        desktop.add(maker(program));
    }

    ControlRef control(const std::string& name) { return {desktop, form_, name}; }

    std::string focused() { return focusedName(desktop, form_); }

    // Which of the known texts the recorded screens show, in order, once per line holding one.
    std::vector<std::string> messages(const std::vector<std::string>& known) const {
        std::vector<std::string> shown;
        for (const Canvas& screen : terminal.screens) {
            for (const std::string& line : textLines(screen)) {
                for (const std::string& m : known) {
                    if (line.find(m) != std::string::npos) {
                        shown.push_back(m);
                    }
                }
            }
        }
        return shown;
    }

    // Types over a field whose text is selected; typing nothing would keep the old text, so an
    // empty text takes a Backspace instead.
    void typeOver(const std::string& text) {
        if (text.empty()) {
            terminal.key(KeyPress::Code::backspace);
        }
        terminal.type(text);
    }

    // Enter presses OK, and then closes each message box that follows.
    void ok(std::size_t messageBoxes = 0) {
        for (std::size_t i = 0; i <= messageBoxes; ++i) {
            terminal.key(KeyPress::Code::enter);
        }
    }

    MemoryTerminal terminal;
    Program program;
    Desktop desktop{terminal};

  private:
    std::string form_;
};

}  // namespace selva::testing
