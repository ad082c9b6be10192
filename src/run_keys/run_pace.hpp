#pragma once

#include <string>
#include <string_view>

#include "model/pace_steps.hpp"
#include "run_keys/press.hpp"

namespace selva {

// The pace of a run on the terminal: paused or not, and how fast its clock runs against the
// real one. The run paces itself by this clock, so a faster clock shortens its waits and a
// stopped one makes it wait for a key; the run's draws never depend on it.
class RunPace {
  public:
    // The paces that + and - step through; 0 is as fast as the screen allows.
    static constexpr const auto& paces = paceSteps;

    // Going at the pace given, one of the steps; any other is 1 x.
    explicit RunPace(double realNow = 0, int pace = 1);

    // P and Space pause and go on, + and - step the pace; whether the press was one of these.
    bool take(Press press, double realNow);

    // The run's clock, in seconds. As fast as the screen allows, each reading is a tick's
    // length after the one before, so that no tick waits.
    double clock(double realNow);
    // How long a wait for the run's deadline lasts in real time, in milliseconds; -1 while
    // paused, when only a key ends it.
    int waitMs(double deadline, double realNow);

    // While the window cannot show the run, it waits as if paused; it goes on from where it
    // stood when the window shows it again, paused or not as it was.
    void hide(bool hidden, double realNow);

    bool paused() const { return paused_; }
    bool fastest() const { return pace() == 0; }
    // At 1 x and not paused: the run's own prompt stands.
    bool normal() const { return !paused_ && index_ == 0; }
    int pace() const { return paces[index_]; }
    // What stands in the status line's prompt (28 columns) while paused or off the normal
    // pace, the run's word (at most 13 columns) in place of the F1 hint; empty at the normal
    // pace.
    std::string prompt(std::string_view runWord = {}) const;

  private:
    // Starts the run's clock afresh from where it stands, at the real time given.
    void rebase(double realNow);

    bool stopped() const { return paused_ || hidden_; }

    bool paused_ = false;
    bool hidden_ = false;
    int index_ = 0;
    double base_ = 0;  // the run's clock at realBase_
    double realBase_;
};

}  // namespace selva
