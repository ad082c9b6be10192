#pragma once

#include <string>
#include <vector>

#include "report/point_tally.hpp"
#include "sim/run_figures.hpp"

namespace selva {

// A point's figures as summary.csv gives them: pointFigures, then takeoverFigures when runs.csv
// says when each run was taken over.
std::vector<Figure> reportFigures(const SweepTally& tally, const PointTally& point, TQuantiles& t);

// summary.csv: point, the varied values, measure, runs, value, low, high; a row per figure.
std::string summaryCsv(const SweepTally& tally);

// Writes summaryCsv as DIR/summary.csv and, when the tally has time courses, those as
// DIR/series_summary.csv, tidy: point, the varied values, tick, measure (mean_alive or
// mean_resistant), runs, value, low, high, a row per sample that any run counts in. Each file
// is whole or not at all; FileError when one cannot be written.
void writeSummaryCsv(const std::string& dir, const SweepTally& tally);

}  // namespace selva
