#pragma once

#include "sim/console.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

// A run's console whose message box is the forms' own: the run has already gone back to the
// 80 x 25 screen when it shows one. Everything else goes to the run's console.
class FormsConsole final : public Console {
  public:
    FormsConsole(Console& run, Desktop& desktop) : run_(run), desktop_(desktop) {}

    void setScreen(int rows) override { run_.setScreen(rows); }
    void put(int row, int column, std::string_view text, Pen pen) override {
        run_.put(row, column, text, pen);
    }
    void present() override { run_.present(); }
    Key readKey(std::int32_t tick) override { return run_.readKey(tick); }
    bool escNext() override { return run_.escNext(); }
    void setF1Trap(bool armed) override { run_.setF1Trap(armed); }
    bool takeF1(std::int32_t tick, Boundary at) override { return run_.takeF1(tick, at); }
    double clock() override { return run_.clock(); }
    void waitForInput(double deadline) override { run_.waitForInput(deadline); }
    void messageBox(std::string_view text) override { desktop_.messageBox(text, ""); }
    std::uint64_t runSeed() override { return run_.runSeed(); }

  private:
    Console& run_;
    Desktop& desktop_;
};

}  // namespace selva
