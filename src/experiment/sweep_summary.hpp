#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "experiment/point_tally.hpp"

namespace selva {

// One figure of a point: a measure over some of its runs, with its 95 % interval when it has
// one (a share or a mean over at least two runs).
struct Figure {
    std::string measure;
    std::int64_t runs = 0;        // the runs the figure is taken over
    std::optional<double> value;  // none when no run counts
    std::optional<Interval> interval;
};

// The figures of a point, in a fixed order: the share of each end and of resistant majority
// (Wilson), then the mean (Student t) and standard deviation of each count, then the median
// tick of extinction. t keeps the quantiles from point to point.
std::vector<Figure> pointFigures(const PointTally& point, TQuantiles& t);

// The mean of some runs' values and its 95 % Student-t interval (over at least two runs): a
// summary's mean_ figures and each sample of a time course.
Figure meanFigure(std::string measure, const Moments& m, TQuantiles& t);

// summary.csv: point, the varied values, measure, runs, value, low, high; a row per figure.
std::string summaryCsv(const SweepTally& tally);

// Writes summaryCsv as DIR/summary.csv and, when the tally has time courses, those as
// DIR/series_summary.csv, tidy: point, the varied values, tick, measure (mean_alive or
// mean_resistant), runs, value, low, high, a row per sample that any run counts in. Each file
// is whole or not at all; FileError when one cannot be written.
void writeSummaryCsv(const std::string& dir, const SweepTally& tally);

}  // namespace selva
