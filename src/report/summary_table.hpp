#pragma once

#include <string>

#include "report/point_tally.hpp"

namespace selva {

// The summary for a terminal: a line saying how many runs it holds (k of N when the sweep is
// not whole), then an aligned table, a row per point, of the varied values, the runs, the
// shares of extinct runs and of resistant majority, and the mean alive and end tick, each
// with its 95 % interval; when the runs say when each was taken over, a second table of the
// share ever taken over and the median tick of takeover; and notes on what the columns are.
std::string summaryTable(const SweepTally& tally);

}  // namespace selva
