#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sim/console.hpp"

namespace selva {

// A console for one run, or why the terminal cannot show the bug-world; the ticks at which the
// console presses F1.
struct RunScreen {
    std::unique_ptr<Console> console;
    std::string refusal;
    std::vector<std::int32_t> regimenAt{};
};

// Where runs draw: the program gives the real terminal, tests a console of their own.
class RunHost {
  public:
    virtual ~RunHost() = default;
    // A lesson's F1 ticks, unless the command line gives its own.
    virtual RunScreen openRun(std::span<const std::int32_t> lessonRegimen) = 0;
};

}  // namespace selva
