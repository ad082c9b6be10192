#include "app/chart_viewer.hpp"

#include "term/forms_terminal.hpp"
#include "term/tty.hpp"
#include "ui/forms/chart.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

int showChart(RunHistory history) {
    Program program;
    program.lastRun = std::move(history);
    Tty tty;
    FormsTerminal terminal{tty};
    Desktop desktop{terminal};
    desktop.add(chartForm(program));
    desktop.show("Chart", ShowMode::modal);
    return 0;
}

}  // namespace selva
