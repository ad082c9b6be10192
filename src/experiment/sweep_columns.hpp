#pragma once

#include <cstddef>
#include <string>

#include "experiment/experiment_file.hpp"

namespace selva {

// The columns of a sweep's files, made once from its experiment.
struct SweepColumns {
    std::string runs;           // runs.csv's header, with its LF
    std::string series;         // series.csv's
    std::size_t tickField = 0;  // where the final tick stands in a row of runs.csv
};

SweepColumns sweepColumns(const Experiment& experiment);

// Longer than any header or row a sweep writes: a reader of its files need gather no more of
// one line.
constexpr std::size_t longestSweepLine = std::size_t{1} << 20;

}  // namespace selva
