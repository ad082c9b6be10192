#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run_keys/run_pace.hpp"
#include "screen/canvas.hpp"

namespace selva {

// The status line's prompt area (its left 28 columns): the pace's prompt over the run's own
// while paused or off the normal pace, and the run's own again once back at it; as fast as the
// screen allows, the seconds in a colour of their own.
class PacePrompt {
  public:
    // Puts the pace's prompt, or the run's own; false when no run is on the canvas.
    bool put(Canvas& canvas, const RunPace& pace);
    // The run has just put text of its own there (when a regimen comes, that the colony is
    // extinct): the cells kept from under the pace's prompt are stale.
    void setWord(std::string_view text);

  private:
    std::vector<Cell> runPrompt_;  // the run's prompt under the pace's
    std::string shown_;            // the pace's prompt as last put there
    std::string runWord_;          // what the run says in the prompt area, if anything
};

}  // namespace selva
