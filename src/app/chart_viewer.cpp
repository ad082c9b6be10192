#include "app/chart_viewer.hpp"

#include <cstdio>

#include "term/forms_terminal.hpp"
#include "term/session.hpp"
#include "term/signals.hpp"
#include "term/tty.hpp"
#include "ui/forms/chart.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

int showChart(RunHistory history) {
    Program program;
    program.lastRun = std::move(history);
    try {
        Tty tty;
        FormsTerminal terminal{tty};
        Desktop desktop{terminal};
        desktop.add(chartForm(program));
        desktop.show("Chart", ShowMode::modal);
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
