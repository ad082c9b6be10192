// A test-only program: the toolkit's test forms on the real terminal, from the intro to the
// main window and its dialogs, so that end-to-end scripts can drive them with the keyboard and
// the mouse. When it ends it prints what the forms' procedures did, a line each.
#include <cstdio>

#include "process/termination.hpp"
#include "term/forms_terminal.hpp"
#include "term/tty.hpp"
#include "toolkit/test_forms.hpp"
#include "ui/toolkit/desktop.hpp"

int main() {
    selva::testing::Log log;
    {
        selva::Tty tty;
        selva::FormsTerminal terminal{tty};
        selva::Desktop desktop{terminal};
        for (selva::FormDefinition& form : selva::testing::allForms(log)) {
            desktop.add(std::move(form));
        }
        desktop.show("Intro", selva::ShowMode::modeless);
        desktop.run();
    }
    selva::termination::endIfSignalled();
    for (const std::string& line : log) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
