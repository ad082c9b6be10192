#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace selva {

// Where a line shares a cell of the plot with an earlier line, which is drawn over it: the cell
// shows a mark of its own instead, so that both stay in sight, named in the legend after the
// later line (once for several meetings of the same name).
struct ChartMeeting {
    std::size_t with = 0;  // the earlier series
    std::string name;      // code page 437
    std::uint8_t colour = 15;
    std::uint8_t mark = 0xF0;
};

// One line of a chart: a value for every x of the chart, against the left or the right axis.
// An interval around each value (low and high, NaN where a value has none) is drawn as a
// whisker at the value's x, or, for a band, as a shade between the lows and the highs in the
// dim of the line's colour (its colour less 8) behind every line.
struct ChartSeries {
    std::string name;  // code page 437, for the legend; none there when empty
    std::uint8_t colour = 7;
    bool rightAxis = false;
    std::vector<double> values{};
    std::vector<double> low{};
    std::vector<double> high{};
    bool band = false;
    // A code page 437 glyph drawn at each value over the line, and shown in the legend: the
    // points tell the lines apart where colours cannot.
    std::uint8_t mark = 0;
    std::optional<ChartMeeting> meeting{};
};

// What a chart control shows: lines against a shared x, each axis scaled to its own lines.
// Earlier series are drawn over later ones, as the legend lists them. Where several series have
// whiskers, each series's points stand a column apart from the others' around their x.
struct Chart {
    std::vector<double> x;  // ascending
    std::vector<ChartSeries> series;
    std::string leftTitle;
    std::string rightTitle;
    std::string xTitle;
    std::optional<double> marker;  // an x marked with a vertical line
    std::string markerName;
    std::uint8_t markerColour = 13;
    bool logScale = false;  // the left axis; values below 1 are then not drawn
    // When given, a label for each x, shown under it in place of the axis's numbers, with half
    // the mean step between the x as room at each end: for values that are categories.
    std::vector<std::string> xLabels{};
};

// A chart with its caption and a line of summary above it.
struct ChartView {
    std::string caption;
    std::string summary;  // code page 437
    Chart chart;
};

}  // namespace selva
