#pragma once

#include <functional>
#include <optional>

#include "screen/canvas.hpp"
#include "sim/console.hpp"
#include "sim/run_script.hpp"
#include "term/key_queue.hpp"
#include "term/pace_prompt.hpp"
#include "term/run_pace.hpp"

namespace selva {

// A run on the page, with the keys and the pace of a run on the terminal. Its waits yield to
// the browser, and so does a long stretch of ticks without one, so that the page paints and
// takes input at any pace.
class WebConsole final : public Console {
  public:
    // Told, when the run is over, the tick whose Esc check read Esc, if one did.
    using Ended = std::function<void(std::optional<std::int32_t> escTick)>;

    WebConsole(RunScript script, Ended ended);
    ~WebConsole() override;
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    void setScreen(int rows) override;
    void put(int row, int column, std::string_view text, Pen pen) override;
    void present() override;

    Key readKey(std::int32_t tick) override;
    bool escNext() override;
    void setF1Trap(bool armed) override;
    bool takeF1(std::int32_t tick, Boundary at) override;
    void setPrompt(std::string_view text) override;

    double clock() override;
    void waitForInput(double deadline) override;

    std::uint64_t runSeed() override;

  private:
    // Moves every waiting key into the queue; how many came. Mouse clicks mean nothing to a run.
    int drain();
    void show();

    RunScript script_;
    Ended ended_;
    std::optional<std::int32_t> escTick_;
    Canvas canvas_;
    KeyQueue queue_;
    RunPace pace_;
    PacePrompt prompt_;
    double lastYield_;
};

}  // namespace selva
