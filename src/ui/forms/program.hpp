#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/output.hpp"
#include "model/colony.hpp"
#include "model/parameter_names.hpp"
#include "model/parameters.hpp"
#include "model/random.hpp"
#include "model/run_state.hpp"
#include "sim/run_colony.hpp"
#include "sim/run_history.hpp"
#include "store/param_file.hpp"
#include "ui/forms/repeated_runs.hpp"

namespace selva {

// Values that replace those of the parameter file when the main window loads, as Default
// replaces them with the built-in ones: a lesson preset's.
struct StartValues {
    Parameters params;
    Bacterium seed;
};

// A lesson preset as the forms offer it: what it says, its values, the ticks at which its
// runs start the regimen by themselves (none: the class presses F1), and the pace its runs start
// at.
struct Lesson {
    std::string name;
    std::string description;
    std::vector<std::int32_t> regimenAt;
    StartValues values;
    int pace = 1;
};

// How the last run ended: Esc pressed at the command line's --until tick is told from Esc
// pressed on the keyboard.
struct RunEnding {
    RunEnd end = RunEnd::esc;
    bool atUntil = false;
};

// What the forms share from start-up to exit: the parameter set, the colony table with the
// seed in entries 1 and seedSlot, the last run's counters and how it ended, the generator (each
// run starts it from its first state, so that the seed a run shows replays it), the field checks'
// flag, the two files the main window opens once and keeps open, the last run's history for its
// chart, and the lessons: those on offer (or why there are none) and the one in use, whose
// regimen each run starts by itself; and the last repeated runs, for their summary, with the
// count last asked for, which the Repeat runs dialog offers again.
struct Program {
    std::string paramPath = "param.dat";
    std::optional<StartValues> start;
    std::vector<ParameterValue> set;  // the command line's, after the start's values
    std::vector<Lesson> lessons;
    std::string lessonsRefusal;
    std::optional<Lesson> lesson;
    Parameters params;
    Colony colony = makeColony();
    RunState state;
    std::optional<RunEnding> lastEnd;
    Xoshiro256 random{0};
    std::int16_t fieldError = 0;
    ParameterFile paramFile;
    Output output;
    std::optional<RunHistory> lastRun;
    std::optional<RepeatedRuns> repeated;
    std::int64_t repeatCount = 20;
};

}  // namespace selva
