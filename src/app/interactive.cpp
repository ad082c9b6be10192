#include "app/interactive.hpp"

#include <cstdio>

#include "app/terminal_run_host.hpp"
#include "model/file_error.hpp"
#include "term/forms_terminal.hpp"
#include "term/session.hpp"
#include "term/signals.hpp"
#include "term/tty.hpp"
#include "ui/forms/genes.hpp"
#include "ui/forms/interval.hpp"
#include "ui/forms/intro.hpp"
#include "ui/forms/other.hpp"
#include "ui/forms/penmen.hpp"
#include "ui/forms/penv.hpp"
#include "ui/forms/program.hpp"
#include "ui/forms/result.hpp"
#include "ui/forms/seed.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

int runInteractive() {
    Program program;
    try {
        Tty tty;
        FormsTerminal terminal{tty};
        Desktop desktop{terminal};
        TerminalRunHost host{tty};
        desktop.add(introForm(program));
        desktop.add(penmenForm(program, host));
        desktop.add(genesForm(program));
        desktop.add(seedForm(program));
        desktop.add(penvForm(program));
        desktop.add(otherForm(program));
        desktop.add(intervalForm(program));
        desktop.add(resultForm(program));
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
