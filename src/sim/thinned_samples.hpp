#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/run_history.hpp"

namespace selva {

// A run's samples in bounded memory however long the run. Past a limit, the time from the
// first sample is cut into at most `buckets` spans of a power of two ticks, and each span keeps
// its first and last samples and those holding the least and the largest number alive,
// resistant and level: a chart, which has far fewer columns than spans, draws the same lines
// from them. Up to the limit every sample is kept.
class ThinnedSamples {
  public:
    static constexpr std::size_t defaultBuckets = 2048;

    explicit ThinnedSamples(std::size_t buckets = defaultBuckets);

    // Samples come in time order, a tick never before the one above.
    void add(const RunSample& sample);
    std::vector<RunSample> take();

  private:
    void thin();

    std::size_t buckets_;
    std::int64_t width_ = 0;  // ticks a span; 0 while every sample is kept
    std::vector<RunSample> kept_;
};

}  // namespace selva
