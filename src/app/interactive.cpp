#include "app/interactive.hpp"

#include <cstdio>
#include <optional>

#include "model/census.hpp"
#include "model/colony.hpp"
#include "model/file_error.hpp"
#include "model/parameters.hpp"
#include "model/random.hpp"
#include "model/run_state.hpp"
#include "sim/run_colony.hpp"
#include "term/signals.hpp"
#include "term/terminal_console.hpp"
#include "term/terminal_size.hpp"
#include "term/tty.hpp"

namespace selva {

int runInteractive() {
    Parameters params;
    Colony colony = makeColony();
    applyDefaults(params, colony);
    Xoshiro256 random{0};
    RunState state;
    std::optional<TerminalSize> tooSmall;
    try {
        Tty tty;
        TerminalConsole console{tty};
        if (console.prepareRun()) {
            Run run{params, colony, state, random, console};
            runColony(run);
        } else {
            tooSmall = console.size();
        }
    } catch (const FileError& error) {
        std::fprintf(stderr, "selvagorium: %s\n", error.what());
        return 1;
    } catch (const TerminalError& error) {
        std::fprintf(stderr, "selvagorium: %s\n", error.what());
        return 1;
    } catch (...) {
        // Caught only so that the console's destructor restores the terminal first.
        throw;
    }

    signals::reraisePending();
    if (tooSmall) {
        std::fprintf(stderr, "%s\n", sizeMessage(TerminalConsole::runSize, *tooSmall).c_str());
        return 1;
    }
    const Census counts = census(colony, state.births);
    std::printf("Births: %d, alive: %d, natural deaths: %d, antibiotic deaths: %d\n", state.births,
                state.alive, counts.naturalDeaths, counts.antibioticDeaths);
    return 0;
}

}  // namespace selva
