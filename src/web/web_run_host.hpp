#pragma once

#include "sim/run_script.hpp"
#include "ui/forms/program.hpp"
#include "ui/forms/run_host.hpp"

namespace selva {

// Runs on the page with the address's script; the page always has room for the bug-world. When
// a run is over the page is given the link that replays it, from the parameters it started with and
// its end state. Runs with no screen go one after another: the forms' watch between two gives the
// browser its turn.
class WebRunHost final : public RunHost {
  public:
    WebRunHost(RunScript script, const Program& program)
        : script_(std::move(script)), program_(program) {}

    RunScreen openRun(std::span<const std::int32_t> lessonRegimen, int lessonPace) override;
    RunScript script(std::span<const std::int32_t> lessonRegimen) const override;
    // The address takes the lesson as --preset, so that a reload starts with it.
    void lessonInUse(const std::optional<std::string>& name) override;

  private:
    RunScript script_;
    const Program& program_;
};

}  // namespace selva
