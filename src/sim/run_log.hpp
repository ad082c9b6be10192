#pragma once

#include <string>

#include "model/census.hpp"
#include "model/parameters.hpp"
#include "model/run_state.hpp"
#include "sim/run.hpp"

namespace selva {

// CR LF lines of 16 comma-separated fields.
std::string runLogHeader(const Parameters& parameters);
std::string runLogLine(const RunState& state, const Census& counts);

// The header at tick 0, then the tick's data line, each flushed as it is written.
void writeRunLog(Run& run);

}  // namespace selva
