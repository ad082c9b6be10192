#pragma once

#include <optional>

#include "run_keys/key_queue.hpp"
#include "run_keys/pace_prompt.hpp"
#include "run_keys/press.hpp"
#include "run_keys/run_pace.hpp"
#include "run_keys/world_cells.hpp"
#include "screen/canvas.hpp"
#include "sim/console.hpp"
#include "sim/run_script.hpp"

namespace selva {

// What a run's console on a keyboard and a screen of cells is, wherever they are: the run draws
// into a canvas, and what it draws in the bug-world's cells is kept beside; the script's seed
// replaces the clock's, and its keys come on top of what is typed; P or Space pauses and + and -
// change the pace, at once and unseen by the run, whose prompt then shows the pace. A front end
// brings the presses, the real clock, the showing of the canvas and the wait.
class KeyedConsole : public Console {
  public:
    void setScreen(int rows) override;
    void put(int row, int column, std::string_view text, Pen pen) override;
    void putCell(int row, int column, std::string_view glyph, Pen pen, Occupant what) override;
    void present() override;

    Key readKey(std::int32_t tick) override;
    bool escNext() override;
    void setF1Trap(bool armed) override;
    bool takeF1(std::int32_t tick, Boundary at) override;
    void setPrompt(std::string_view text) override;

    double clock() override;

    std::uint64_t runSeed() override;

    // A lesson's run goes at the lesson's pace from its first tick; + and - step from there.
    void startAtPace(int pace);

  protected:
    KeyedConsole(RunScript script, double realNow);

    // The next press already waiting, if any; none that means nothing to a run.
    virtual std::optional<Press> nextPress() = 0;
    // Seconds of the front end's steady clock.
    virtual double realNow() = 0;
    // Puts the canvas before the user.
    virtual void show() = 0;

    // Moves every waiting press into the queue, the pace keys acting at once; how many came.
    int drain();

    // The tick whose Esc check read Esc, if one did.
    std::optional<std::int32_t> escTick() const { return escTick_; }

    const Canvas& canvas() const { return canvas_; }
    const WorldCells& world() const { return world_; }
    KeyQueue& queue() { return queue_; }
    RunPace& pace() { return pace_; }

  private:
    RunScript script_;
    std::optional<std::int32_t> escTick_;
    Canvas canvas_;
    WorldCells world_;
    KeyQueue queue_;
    RunPace pace_;
    PacePrompt prompt_;
};

}  // namespace selva
