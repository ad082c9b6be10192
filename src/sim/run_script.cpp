/*
 * Answers, tick by tick, whether a run's script presses Esc or F1, with a lesson's F1 ticks
 * standing in for a script that has none.
 */
#include "sim/run_script.hpp"

#include <algorithm>

namespace selva {

RunScript withLessonRegimen(RunScript script, std::span<const std::int32_t> lessonRegimen) {
    // The two lists are never merged: a single tick of the script's own sets the lesson's aside.
    if (script.regimenAt.empty()) {
        script.regimenAt.assign(lessonRegimen.begin(), lessonRegimen.end());
    }
    return script;
}

bool scriptedEsc(const RunScript& script, std::int32_t tick) {
    return script.until && tick == *script.until;
}

bool takesPressedF1(Boundary at) {
    return at == Boundary::afterLevelStep;
}

bool scriptedF1(const RunScript& script, std::int32_t tick, Boundary at) {
    return takesPressedF1(at) && std::find(script.regimenAt.begin(), script.regimenAt.end(),
                                           tick) != script.regimenAt.end();
}

}  // namespace selva
