#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/point_tally.hpp"
#include "screen/chart_data.hpp"

namespace selva {

// What `report --chart` is asked for: a measure of summary.csv against a varied column, or
// the time courses of points ("series").
struct ReportChartOptions {
    std::optional<std::string> chart;
    std::optional<std::string> by;
    std::vector<std::string> at;  // NAME=VALUE
    std::vector<std::int64_t> points;
    bool log = false;
};

inline constexpr const char* seriesChart = "series";
inline constexpr std::size_t mostCoursePoints = 3;

// The options that do not go with the chart asked for, as bad usage; nothing when they go.
std::optional<std::string> chartUsageProblem(const ReportChartOptions& options);

// The chart of a tallied sweep in dir, with its line of summary. SweepError for a measure,
// column, value or point the sweep does not have, or a time course without series.
ChartView reportChart(const std::string& dir, const SweepTally& tally,
                      const ReportChartOptions& options);

}  // namespace selva
