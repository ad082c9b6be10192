#include "app/terminal_run_host.hpp"

#include "term/terminal_console.hpp"
#include "term/terminal_size.hpp"

namespace selva {

RunScreen TerminalRunHost::openRun(std::span<const std::int32_t> lessonRegimen) {
    const RunScript script = withLessonRegimen(script_, lessonRegimen);
    auto console = std::make_unique<TerminalConsole>(tty_, script);
    if (!console->prepareRun()) {
        return {nullptr, sizeMessage(TerminalConsole::smallestRun, console->size()) +
                             " Enlarge the window and run the colony again."};
    }
    return {std::move(console), {}, script.regimenAt};
}

RunScript TerminalRunHost::script(std::span<const std::int32_t> lessonRegimen) const {
    return withLessonRegimen(script_, lessonRegimen);
}

}  // namespace selva
