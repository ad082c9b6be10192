#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/console.hpp"

namespace selva {

// What the command line scripts into a run: its seed, Esc at a tick, F1 at ticks.
struct RunScript {
    std::optional<std::uint64_t> seed;
    std::optional<std::int32_t> until;
    std::vector<std::int32_t> regimenAt;
};

// The script with a lesson's F1 ticks in place of its own when it names none.
RunScript withLessonRegimen(RunScript script, std::span<const std::int32_t> lessonRegimen);

// Whether the script presses Esc at this tick's Esc check.
bool scriptedEsc(const RunScript& script, std::int32_t tick);

// Whether the script presses F1 here: right after the tick's level step, as a press that
// came just before it would be serviced.
bool scriptedF1(const RunScript& script, std::int32_t tick, Boundary at);

// Whether a press of F1 on the keyboard is taken here: it waits for the same step as the
// script's, so that the tick at which it started the regimen replays it.
bool takesPressedF1(Boundary at);

}  // namespace selva
