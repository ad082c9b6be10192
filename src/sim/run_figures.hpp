#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/intervals.hpp"
#include "sim/run_outcomes.hpp"

namespace selva {

// One figure of some runs: a measure over some of them, with its 95 % interval when it has one
// (a share or a mean over at least two runs). Every measure is at least 0; a share (of runs, or a
// mean of shares) is at most 1. An interval keeps within that range, its cut ends marked.
struct Figure {
    std::string measure;
    std::int64_t runs = 0;        // the runs the figure is taken over
    std::optional<double> value;  // none when no run counts
    std::optional<Interval> interval;
    bool ofShares = false;
    bool notReached = false;  // no value, as a median the runs' curve never falls to
};

// The figures of the runs of a point, in a fixed order: the share of each end and of resistant
// majority (Wilson), then the mean (Student t) and standard deviation of each count, then the
// median tick of extinction, then how many runs had each end. t keeps the quantiles from
// point to point.
std::vector<Figure> pointFigures(const OutcomeTally& point, TQuantiles& t);

// The mean of some runs' values and its 95 % Student-t interval (over at least two runs), cut at 0
// and, for shares, at 1: a summary's mean_ figures and each sample of a time course.
Figure meanFigure(std::string measure, const Moments& m, TQuantiles& t, bool ofShares = false);

// A figure in few digits, as many as a figure of its size shows usefully: for tables on a screen.
std::string shortNumber(double value);

// A share times scale (100 for a percent) with at least decimals decimals, and as many more as it
// takes never to read as 0 or as scale unless the share is exactly 0 or 1.
std::string shareNumber(double share, double scale, int decimals);

// How many decimals a number written in fixed notation has, as shareNumber wrote it.
int decimalsIn(const std::string& number);

}  // namespace selva
