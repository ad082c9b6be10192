#include "app/interactive.hpp"

#include "app/command.hpp"
#include "app/terminal_run_host.hpp"
#include "store/presets.hpp"
#include "term/forms_terminal.hpp"
#include "term/tty.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/lessons.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

// A file or terminal error escapes to the caller, which tells it once the terminal is restored.
int runInteractive(const InteractiveOptions& options) {
    Program program;
    program.paramPath = options.params;
    program.set = options.set;
    if (const auto error = startLessons(program, installedPresetDirectory(), options.preset)) {
        tell(stderr, *error);
        return 1;
    }
    Tty tty;
    FormsTerminal terminal{tty};
    Desktop desktop{terminal};
    TerminalRunHost host{tty, options.script};
    addProgramForms(desktop, program, host);
    desktop.show("Intro", ShowMode::modeless);
    desktop.run();
    return 0;
}

}  // namespace selva
