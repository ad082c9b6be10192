#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/console.hpp"
#include "sim/run_script.hpp"

namespace selva {

// A console for one run, or why the terminal cannot show the bug-world; the ticks at which the
// console presses F1.
struct RunScreen {
    std::unique_ptr<Console> console;
    std::string refusal;
    std::vector<std::int32_t> regimenAt{};
};

// One of many runs with no screen, by its number from 0; a raised flag abandons it.
using HeadlessJob = std::function<void(std::size_t job, const std::atomic<bool>& stop)>;
// Sees many runs go: how many have ended. It may wait that many milliseconds for the user, and
// says whether the runs go on.
using HeadlessWatch = std::function<bool(std::size_t ended, int waitMilliseconds)>;

// Where runs draw: the program gives the real terminal, tests a console of their own.
class RunHost {
  public:
    virtual ~RunHost() = default;
    // A lesson's F1 ticks, unless the command line gives its own; the run starts at the
    // lesson's pace (1 x without one).
    virtual RunScreen openRun(std::span<const std::int32_t> lessonRegimen, int lessonPace) = 0;
    // What every run presses, but for its seed: a lesson's F1 ticks, unless the command line
    // gives its own, and the command line's Esc. Runs with no screen press the same.
    virtual RunScript script(std::span<const std::int32_t> lessonRegimen) const;
    // Jobs 0 to count - 1, watched after each, until all have ended or the watch stops them:
    // here one after another; a host with threads runs them side by side, and then stops the
    // jobs under way with their flag before it returns.
    virtual void runHeadless(std::size_t count, const HeadlessJob& job, const HeadlessWatch& watch);
    // The lesson in use from now on, by name, or none: a host that starts again from its own
    // options keeps it there (the page's address); the terminal's command line is the user's.
    virtual void lessonInUse(const std::optional<std::string>& name);
};

}  // namespace selva
