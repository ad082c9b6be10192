#pragma once

#include <gtest/gtest.h>

#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "model/run_state.hpp"
#include "sim/run.hpp"
#include "support/recording_console.hpp"
#include "support/scripted_random.hpp"

namespace selva::testing {

// The default parameter set, a fresh colony and a run over scripted draws and a recorded screen.
struct RunFixture : ::testing::Test {
    Parameters params;
    Colony colony = makeColony();
    RunState state;
    ScriptedRandom draws;
    RecordingConsole console;
    selva::Run run{params, colony, state, draws, console};

    RunFixture() { applyDefaults(params, colony); }

    // Puts a bacterium at index i and makes it the one being updated.
    Bacterium& place(int i, Bacterium b) {
        colony[i] = b;
        state.currentIndex = i;
        if (state.births < i) {
            state.births = i;
        }
        return colony[i];
    }
};

}  // namespace selva::testing
