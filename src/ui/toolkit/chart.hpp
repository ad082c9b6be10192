#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace selva {

// One line of a chart: a value for every x of the chart, against the left or the right axis.
struct ChartSeries {
    std::string name;  // code page 437, for the legend
    std::uint8_t colour = 7;
    bool rightAxis = false;
    std::vector<double> values;
};

// What a chart control shows: lines against a shared x, each axis scaled to its own lines.
// Earlier series are drawn over later ones, as the legend lists them.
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
};

}  // namespace selva
