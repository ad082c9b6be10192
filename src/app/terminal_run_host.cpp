#include "app/terminal_run_host.hpp"

#include "term/terminal_console.hpp"
#include "term/terminal_size.hpp"

namespace selva {

RunScreen TerminalRunHost::openRun() {
    auto console = std::make_unique<TerminalConsole>(tty_, script_);
    if (!console->prepareRun()) {
        return {nullptr, sizeMessage(TerminalConsole::smallestRun, console->size()) +
                             " Enlarge the window and run the colony again."};
    }
    return {std::move(console), {}};
}

}  // namespace selva
