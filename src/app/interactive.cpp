#include "app/interactive.hpp"

#include <cstdio>

#include "app/terminal_run_host.hpp"
#include "model/file_error.hpp"
#include "term/forms_terminal.hpp"
#include "term/session.hpp"
#include "term/signals.hpp"
#include "term/tty.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

int runInteractive(const InteractiveOptions& options) {
    Program program;
    program.paramPath = options.params;
    program.replayRuns = options.script.seed.has_value();
    try {
        Tty tty;
        FormsTerminal terminal{tty};
        Desktop desktop{terminal};
        TerminalRunHost host{tty, options.script};
        addProgramForms(desktop, program, host);
        desktop.show("Intro", ShowMode::modeless);
        desktop.run();
    } catch (const FileError& error) {
        std::fprintf(stderr, "selvagorium: %s\n", error.what());
        return 1;
    } catch (const TerminalError& error) {
        std::fprintf(stderr, "selvagorium: %s\n", error.what());
        return 1;
    } catch (...) {
        // Caught only so that the session's destructor restores the terminal first.
        throw;
    }
    signals::reraisePending();
    return 0;
}

}  // namespace selva
