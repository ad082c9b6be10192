#pragma once

#include <memory>
#include <string>

#include "sim/console.hpp"

namespace selva {

// A console for one run, or why the terminal cannot show the bug-world.
struct RunScreen {
    std::unique_ptr<Console> console;
    std::string refusal;
};

// Where runs draw: the program gives the real terminal, tests a console of their own.
class RunHost {
  public:
    virtual ~RunHost() = default;
    virtual RunScreen openRun() = 0;
};

}  // namespace selva
