#pragma once

#include "sim/run_script.hpp"
#include "ui/forms/run_host.hpp"

namespace selva {

// Runs on the page with the address's script; the page always has room for the bug-world.
class WebRunHost final : public RunHost {
  public:
    explicit WebRunHost(RunScript script) : script_(std::move(script)) {}

    RunScreen openRun() override;

  private:
    RunScript script_;
};

}  // namespace selva
