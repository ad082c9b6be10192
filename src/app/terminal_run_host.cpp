/*
 * Opens a run on the real terminal, or spreads runs with no screen over threads. openRun and
 * script both go through withLessonRegimen, so the two give the same F1 ticks for the same lesson.
 */
#include "app/terminal_run_host.hpp"

#include <thread>

#include "process/worker_pool.hpp"
#include "term/terminal_console.hpp"
#include "term/terminal_size.hpp"

namespace selva {

namespace {

// How long the watch may wait for a key between two looks at the runs.
constexpr int watchMilliseconds = 100;

}  // namespace

RunScreen TerminalRunHost::openRun(std::span<const std::int32_t> lessonRegimen, int lessonPace) {
    const RunScript script = withLessonRegimen(script_, lessonRegimen);
    auto console = std::make_unique<TerminalConsole>(tty_, script);
    // The run starts only after prepareRun has accepted the window. On a refusal the console is
    // destroyed here and the result carries a null screen with the reason.
    if (!console->prepareRun()) {
        return {nullptr, sizeMessage(TerminalConsole::smallestRun, console->size()) +
                             " Enlarge the window and run the colony again."};
    }
    console->startAtPace(lessonPace);
    return {std::move(console), {}, script.regimenAt};
}

RunScript TerminalRunHost::script(std::span<const std::int32_t> lessonRegimen) const {
    return withLessonRegimen(script_, lessonRegimen);
}

void TerminalRunHost::runHeadless(std::size_t count, const HeadlessJob& job,
                                  const HeadlessWatch& watch) {
    std::atomic<bool> stop{false};
    runOnThreads(count, std::thread::hardware_concurrency(), stop, job, {watch, watchMilliseconds});
}

}  // namespace selva
