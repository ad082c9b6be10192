#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>

namespace selva {

// A decimal whole number from low to high; the message gives the value and the limits.
CLI::Validator wholeNumber(std::int64_t low, std::int64_t high);

// A tick of a run: 0 to the largest 32-bit tick.
CLI::Validator tickNumber();

// Which run of a file: 1, 2, ... (a file holds fewer than 2^31).
CLI::Validator runNumber();

// NAME=VALUE, as splitAssignment takes it.
CLI::Validator assignmentText();

}  // namespace selva
