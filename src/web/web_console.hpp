#pragma once

#include <functional>
#include <optional>

#include "run_keys/keyed_console.hpp"
#include "sim/run_script.hpp"

namespace selva {

// A run on the page, with the keys and the pace of a run on the terminal. Its waits yield to
// the browser, and so does a long stretch of ticks without one, so that the page paints and
// takes input at any pace. A room too small for the whole bug-world shows it compactly, or in
// dots, as a short terminal does.
class WebConsole final : public KeyedConsole {
  public:
    // Told, when the run is over, the tick whose Esc check read Esc, if one did.
    using Ended = std::function<void(std::optional<std::int32_t> escTick)>;

    WebConsole(RunScript script, Ended ended);
    ~WebConsole() override;
    WebConsole(const WebConsole&) = delete;
    WebConsole& operator=(const WebConsole&) = delete;

    void present() override;
    void waitForInput(double deadline) override;

  private:
    // Mouse clicks mean nothing to a run; a resize draws it again in the view the room calls for.
    std::optional<Press> nextPress() override;
    double realNow() override;
    void show() override;

    Ended ended_;
    double lastYield_;
};

}  // namespace selva
