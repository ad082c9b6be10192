#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "experiment/grid.hpp"

namespace selva {

// The n-th field of a CSV line, counted from 0, as a whole number; the fields before it may
// be quoted text.
std::optional<std::int64_t> numberField(std::string_view line, std::size_t n);

// The fields of a CSV line, a quoted field counting as one whatever it holds.
std::size_t fieldCount(std::string_view line);

// Whether a row of runs.csv begins as run's row does: its run, point, replicate and seed, as
// the grid and the run seed rule give them, so that an edited or foreign row shows.
bool isRowOfRun(std::string_view row, std::int64_t run, const Grid& grid, std::uint64_t baseSeed);

// The rows a run must have in series.csv: ticks 0, interval, 2 x interval, ... up to its final
// tick, and the final tick last, so that a file cut short or missing a row shows.
class SeriesCheck {
  public:
    explicit SeriesCheck(std::int32_t interval) : interval_(interval) {}

    // The run whose rows come next, and the final tick from its row in runs.csv.
    void start(std::int64_t run, std::int64_t finalTick);
    // Whether a series row (run, tick) is the run's next one.
    bool next(std::int64_t run, std::int64_t tick);
    // Whether the run's rows so far are all it has.
    bool complete() const { return last_ == finalTick_; }

  private:
    std::int32_t interval_;
    std::int64_t run_ = 0;
    std::int64_t finalTick_ = -1;
    std::int64_t last_ = -1;  // the tick of the run's last row so far
};

}  // namespace selva
