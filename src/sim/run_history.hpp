#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/run.hpp"

namespace selva {

// What the chart of a run shows at one moment; the run log's data lines hold the same counts.
struct RunSample {
    std::int32_t tick = 0;
    std::int32_t alive = 0;
    std::int32_t resistant = 0;  // alive, resistant and not conjugating
    std::int32_t naturalDeaths = 0;
    std::int32_t antibioticDeaths = 0;
    std::int32_t level = 0;
    friend bool operator==(const RunSample&, const RunSample&) = default;
};

struct RunHistory {
    std::string source;  // where it came from, for the chart's title; empty for the last run
    std::vector<RunSample> samples;
};

inline constexpr std::int32_t historyIntervalTicks = ticksPerSecond;

// Samples a run once a simulated second from tick 0, whatever the run log does, and then its
// final state. Takes no draws, so a recorded run is the same run.
class HistoryRecorder final : public TickObserver {
  public:
    void tickEnded(const Run& run) override;
    // The state the run ended in, unless the last sample already shows that tick.
    void finish(const Run& run);

    RunHistory& history() { return history_; }

  private:
    void record(const Run& run, std::int32_t tick);
    RunHistory history_;
};

}  // namespace selva
