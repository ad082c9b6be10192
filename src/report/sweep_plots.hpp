#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/point_tally.hpp"
#include "report/sweep_summary.hpp"

namespace selva {

// The figures a chart of a sweep shows, taken from its tally: plain numbers for any front end.

// One measure against the values of one varied column (x), a line per value of another.
struct MeasurePlot {
    std::string measure;
    std::string by;                    // the column along x
    std::vector<std::string> xValues;  // its values, in the order of the points
    std::string lineName;              // the column whose values the lines are; empty for one line
    struct Line {
        std::string value;                          // of lineName
        std::vector<std::optional<Figure>> points;  // one per x value; none without a point
    };
    std::vector<Line> lines;
    std::vector<std::string> fixed;  // NAME=VALUE, each column that --at held to one value
};

// What a measure chart is asked for: a measure of summary.csv, the column along x (default: the
// only one that varies), and NAME=VALUE pairs that keep the points with that value.
struct MeasureChoice {
    std::string measure;
    std::optional<std::string> by;
    std::vector<std::string> at;
};

// The measure names of the sweep's summary.csv, in its order.
std::vector<std::string> measureNames(const SweepTally& tally);

// SweepError, with the nearest names, when name is none of the measures nor courses (the name
// of the time courses' chart, if there is one).
void checkMeasure(const std::string& name, const std::vector<std::string>& measures,
                  const std::string& courses = {});

// Whether a measure is a share (of runs, or of the living) in [0, 1].
bool isShare(const std::string& measure);

// The plot of a choice. SweepError, with the names there are, for an unknown measure or column,
// a column that does not vary, a value --at names that no point has, a second column that
// varies past the one that makes the lines, or a sweep with no point yet.
MeasurePlot measurePlot(const SweepTally& tally, const MeasureChoice& choice);

// A point's mean alive and resistant over time with their 95 % bands, at every interval ticks
// from 0 to the horizon (the figures hold no value where no run counts).
struct CoursePlot {
    std::int64_t point = 0;
    std::vector<std::string> values;  // NAME=VALUE for each column of the point
    std::vector<std::int64_t> ticks;
    std::vector<Figure> alive;
    std::vector<Figure> resistant;
};

// The fewest runs a sample's band is drawn over, in every chart of a time course: 3, and at
// least a tenth of the runs that count at tick 0, so that a tail of a few runs left (as after
// the births limit) shows its mean alone, not a band wider than the whole course.
std::int64_t fewestBandRuns(std::int64_t startRuns);

// The courses of the points asked for (every point when none is asked for). SweepError when
// the sweep has no series or a point is not one of it.
std::vector<CoursePlot> coursePlots(const std::string& dir, const SweepTally& tally,
                                    const std::vector<std::int64_t>& points);

}  // namespace selva
