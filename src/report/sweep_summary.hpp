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

// takeover_curve.csv: point, the varied values, tick, at_risk, takeovers, not_taken_over, low,
// high; a row per tick at which any run of the point was first taken over, with the
// Kaplan-Meier estimate just after it and its 95 % log-log band.
std::string takeoverCurveCsv(const SweepTally& tally);

// Writes summaryCsv as DIR/summary.csv, takeoverCurveCsv as DIR/takeover_curve.csv when the runs
// say when each was taken over, and, when the tally has time courses, those as
// DIR/series_summary.csv, tidy: point, the varied values, tick, measure (mean_alive or
// mean_resistant), runs, value, low, high, a row per sample that any run counts in. Each file
// is whole or not at all; FileError when one cannot be written.
void writeSummaryCsv(const std::string& dir, const SweepTally& tally);

}  // namespace selva
