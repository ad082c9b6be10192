#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/intervals.hpp"

namespace selva {

// A point's runs over time, at every interval ticks from tick 0: the mean alive and resistant
// of the runs that count there. A run counts at each sample it has; after its end, an extinct
// run counts as 0 alive and 0 resistant to the horizon, and any other run (one stopped by the
// births limit) no longer counts.
class TimeCourse {
  public:
    struct Sample {
        Moments alive;
        Moments resistant;
    };

    // A row of series.csv of one of the point's runs; rows off the interval are left out.
    void addSample(std::int32_t interval, std::int64_t tick, std::int64_t alive,
                   std::int64_t resistant);
    // A run that ended extinct at finalTick.
    void addExtinction(std::int32_t interval, std::int64_t finalTick);
    // Adds the extinct runs' zeros from their end to the horizon: once, after every run.
    void finish(std::int32_t interval, std::int64_t horizon);
    // A sample every interval ticks from tick 0; one that no run counts in has a count of 0.
    const std::vector<Sample>& samples() const { return samples_; }

  private:
    std::vector<Sample> samples_;
    std::vector<std::int64_t> extinctFrom_;  // extinct runs whose zeros start at each sample
};

}  // namespace selva
