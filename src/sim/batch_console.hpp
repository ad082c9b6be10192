#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/console.hpp"
#include "sim/run_script.hpp"

namespace selva {

// No screen, no waiting: Esc at a given tick, F1 at given ticks after their level step.
// A raised stop flag reads as Esc at once, so that a run can be abandoned.
class BatchConsole final : public Console {
  public:
    BatchConsole(std::uint64_t seed, std::optional<std::int32_t> until,
                 std::vector<std::int32_t> regimenTicks, const std::atomic<bool>* stop = nullptr);

    void setScreen(int) override {}
    void put(int, int, std::string_view, Pen) override {}
    void putCell(int, int, std::string_view, Pen, Occupant) override {}
    void present() override {}
    Key readKey(std::int32_t tick) override;
    bool escNext() override { return false; }
    void setF1Trap(bool) override {}
    bool takeF1(std::int32_t tick, Boundary at) override;
    void setPrompt(std::string_view) override {}
    double clock() override { return now_; }
    void waitForInput(double deadline) override { now_ = deadline; }
    std::uint64_t runSeed() override { return *script_.seed; }

  private:
    RunScript script_;
    const std::atomic<bool>* stop_;
    double now_ = 0;
};

}  // namespace selva
