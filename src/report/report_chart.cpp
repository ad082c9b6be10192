/*
 * Turns a tallied sweep into a chart with a line of summary: a measure against a varied column, or
 * the time courses of a few points. chartUsageProblem judges the options by themselves;
 * reportChart, which needs options.chart to be set, then takes the plot's data from the tally and
 * passes it to measureChart or courseChart. Both fill lists that run parallel to the chart's x
 * positions, with NaN as the gap, and turn text from the sweep into code page 437.
 */
#include "report/report_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "experiment/sweep_error.hpp"
#include "model/colony.hpp"
#include "model/cp437.hpp"
#include "report/sweep_plots.hpp"

namespace selva {

namespace {

// Line colours in turn, bright ones first: each line's band is drawn in its dim colour.
constexpr std::uint8_t lineColours[] = {10, 14, 11, 13, 12, 9, 15, 7};
// Indexed by the plot's place without wrapping round, so courseChart must not get more than
// mostCoursePoints plots. If that limit grows, both lists need new entries: the ones left out
// would be colour 0.
constexpr std::uint8_t aliveColours[mostCoursePoints] = {10, 11, 13};
constexpr std::uint8_t resistantColours[mostCoursePoints] = {14, 12, 9};
constexpr std::uint8_t runsColour = 13;
constexpr std::uint8_t square = 0xFE;

// Values from the files are UTF-8; the chart is drawn in code page 437.
std::string codePage437(std::string_view text) {
    // One character gives one byte out, so "é", two bytes in UTF-8, becomes the single byte 0x82.
    // A character the code page lacks, or one whose code is below 32, becomes a question mark. A
    // byte that does not decode does too, and is stepped over alone, so that decoding picks up
    // again at the next byte.
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto c = cp437::decodeUtf8(text, at);
        const auto code = c ? cp437::fromUnicode(c->character) : std::nullopt;
        out += code && *code >= 32 ? static_cast<char>(*code) : '?';
        at += c ? c->length : 1;
    }
    return out;
}

// Marks a gap: it keeps a series' lists in step with the x positions where there is no figure to
// draw.
const double none = std::nan("");

// The directory's own name: a long path would crowd the chart's one line of summary out.
std::string shownDir(const std::string& dir) {
    // A trailing slash survives normalising and leaves the filename empty: "out/a/" has none, but
    // its parent path "out/a" gives "a". For "/" both are empty, and dir is shown as it was given.
    std::string name = std::filesystem::path(dir).lexically_normal().filename().string();
    if (name.empty()) {
        name = std::filesystem::path(dir).lexically_normal().parent_path().filename().string();
    }
    return name.empty() ? dir : name;
}

std::string joined(const std::vector<std::string>& items, const char* between) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : between) + items[i];
    }
    return text;
}

// "20 runs a point", or "3 to 20 runs a point" where they differ.
std::string runsText(const MeasurePlot& plot) {
    // -1 means that no figure has been seen yet, so the first count is taken as it is, even when
    // it is 0.
    std::int64_t fewest = -1;
    std::int64_t most = 0;
    for (const MeasurePlot::Line& line : plot.lines) {
        for (const std::optional<Figure>& f : line.points) {
            if (f) {
                fewest = fewest < 0 ? f->runs : std::min(fewest, f->runs);
                most = std::max(most, f->runs);
            }
        }
    }
    const std::string count = fewest == most
                                  ? std::to_string(most)
                                  : std::to_string(fewest) + " to " + std::to_string(most);
    return count + (most == 1 ? " run a point" : " runs a point");
}

// The kind of interval is read off the measure's name, so a new share or mean must keep its prefix
// to get the right words here.
std::string intervalText(const std::string& measure) {
    if (measure.starts_with("share_")) {
        return "whiskers: 95 % Wilson interval";
    }
    if (measure.starts_with("mean_")) {
        return "whiskers: 95 % Student-t interval";
    }
    if (measure == "median_takeover_tick") {
        return "whiskers: 95 % Brookmeyer-Crowley interval, where both ends are reached";
    }
    return "no interval";
}

ChartView measureChart(const std::string& dir, const MeasurePlot& plot) {
    // Shares are drawn as percentages: 0.25 stands at 25, and its whiskers are scaled with it.
    const double scale = isShare(plot.measure) ? 100 : 1;
    Chart chart;
    chart.leftTitle = codePage437(plot.measure) + (scale == 100 ? " %" : "");
    chart.xTitle = codePage437(plot.by);
    for (std::size_t x = 0; x < plot.xValues.size(); ++x) {
        // The values are text, so each takes the next whole position: 0.1, 0.5 and 10 stand evenly
        // spaced at 0, 1 and 2, under their own labels.
        chart.x.push_back(static_cast<double>(x));
        chart.xLabels.push_back(plot.xValues[x].empty() ? "(none)" : codePage437(plot.xValues[x]));
    }
    for (std::size_t k = 0; k < plot.lines.size(); ++k) {
        const MeasurePlot::Line& line = plot.lines[k];
        ChartSeries series;
        if (!plot.lineName.empty()) {
            series.name = codePage437(plot.lineName + "=" + line.value);
        }
        // The ninth line starts the colours over.
        series.colour = lineColours[k % std::size(lineColours)];
        series.mark = square;
        for (const std::optional<Figure>& f : line.points) {
            // An end not reached is infinite: no whisker reaches there.
            const bool whisker = f && f->interval && std::isfinite(f->interval->high);
            series.values.push_back(f && f->value ? *f->value * scale : none);
            series.low.push_back(whisker ? f->interval->low * scale : none);
            series.high.push_back(whisker ? f->interval->high * scale : none);
        }
        chart.series.push_back(std::move(series));
    }
    // The measure and the column are the axes' titles.
    std::string summary = dir;
    if (!plot.fixed.empty()) {
        summary += " at " + joined(plot.fixed, ", ");
    }
    summary += ": " + runsText(plot) + "; " + intervalText(plot.measure);
    return {"Chart of the sweep", codePage437(summary), std::move(chart)};
}

// Dividing as a double keeps the part seconds, and %g drops trailing zeros: two and a half seconds
// read 2.5.
std::string secondsText(std::int64_t tick) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(tick) / ticksPerSecond);
    return text;
}

ChartView courseChart(const std::string& dir, const std::vector<CoursePlot>& plots) {
    Chart chart;
    chart.leftTitle = "Bacteria";
    chart.xTitle = "seconds";
    // Every point is sampled at the same ticks, from 0; some end sooner than others.
    std::size_t samples = 0;
    // The longest course supplies the x positions, since a shorter one has the same ticks up to
    // its end. With courses of 3 and 5 samples the chart has 5 positions, and the shorter course
    // gets gaps at the last two.
    for (const CoursePlot& plot : plots) {
        if (plot.ticks.size() > samples) {
            samples = plot.ticks.size();
            chart.x.clear();
            for (const std::int64_t tick : plot.ticks) {
                chart.x.push_back(static_cast<double>(tick) / ticksPerSecond);
            }
        }
    }
    // One scale for every point, from their means: a band is cut there rather than stretch it.
    double top = 0;
    // With means that peak at 40 and 70 and a band that reaches 90, top is 70 and the band is
    // drawn up to 70.
    for (const CoursePlot& plot : plots) {
        for (const auto* figures : {&plot.alive, &plot.resistant}) {
            for (const Figure& f : *figures) {
                top = std::max(top, f.value.value_or(0));
            }
        }
    }
    const bool several = plots.size() > 1;
    std::vector<std::string> described;
    for (std::size_t k = 0; k < plots.size(); ++k) {
        const CoursePlot& plot = plots[k];
        const std::string number = std::to_string(plot.point);
        ChartSeries alive{
            .name = several ? "Alive " + number : "Alive", .colour = aliveColours[k], .band = true};
        // The meeting refers to the alive series by its index. Nothing of this point has been
        // pushed yet, so the present size is the index alive will get: 0 for the first point, 2
        // for the second.
        ChartSeries resistant{.name = several ? "Res. " + number : "Resistant",
                              .colour = resistantColours[k],
                              .band = true,
                              .meeting = ChartMeeting{.with = chart.series.size(), .name = "Both"}};
        // The threshold comes from the runs at the first sample. Later samples with fewer runs
        // than it lose their band but keep their mean.
        const std::int64_t fewest =
            fewestBandRuns(plot.alive.empty() ? 0 : plot.alive.front().runs);
        for (std::size_t i = 0; i < samples; ++i) {
            for (const auto& [series, figures] :
                 {std::pair{&alive, &plot.alive}, std::pair{&resistant, &plot.resistant}}) {
                // Null past the end of a shorter course, which leaves gaps in all three lists.
                const Figure* f = i < figures->size() ? &(*figures)[i] : nullptr;
                const bool band = f && f->interval && f->runs >= fewest;
                series->values.push_back(f && f->value ? *f->value : none);
                series->low.push_back(band ? f->interval->low : none);
                series->high.push_back(band ? std::min(f->interval->high, top) : none);
            }
        }
        // Alive must be pushed before resistant, or the meeting's index would point at the wrong
        // series.
        chart.series.push_back(std::move(alive));
        chart.series.push_back(std::move(resistant));
        std::string text = "point " + number;
        if (!plot.values.empty()) {
            text += " (" + joined(plot.values, ", ") + ")";
        }
        described.push_back(text);
    }
    if (plots.size() == 1) {
        // How many runs the band holds at each time, on its own axis, under the means.
        ChartSeries runs{.name = "Runs", .colour = runsColour, .rightAxis = true};
        for (const Figure& f : plots.front().alive) {
            runs.values.push_back(static_cast<double>(f.runs));
        }
        chart.series.push_back(std::move(runs));
        chart.rightTitle = "Runs";
    }
    std::string summary = dir + ", ";
    // The emptiness tests come before the other branch, which reads the first and last elements of
    // the course.
    if (several || plots.empty() || plots.front().alive.empty()) {
        summary += "means with 95 % bands: " + joined(described, "; ");
    } else {
        // The runs a band holds: all at the start, fewer once runs stopped by the births
        // limit have left.
        const CoursePlot& plot = plots.front();
        // A point that starts with 20 runs and has 12 at its last sample, at 60 s, reads "the mean
        // of 20 runs, 95 % band, 12 runs at 60 s: point 3".
        summary += "the mean of " + std::to_string(plot.alive.front().runs) + " runs, 95 % band, " +
                   std::to_string(plot.alive.back().runs) + " runs at " +
                   secondsText(plot.ticks.back()) + " s: " + described.front();
    }
    return {"Chart of the sweep", codePage437(summary), std::move(chart)};
}

}  // namespace

// Looks at the options alone, without a sweep, and returns the first clash it finds. Without a
// chart the other options are not looked at.
std::optional<std::string> chartUsageProblem(const ReportChartOptions& options) {
    if (!options.chart) {
        return std::nullopt;
    }
    const bool series = *options.chart == seriesChart;
    if (series && options.by) {
        return "--by goes with the chart of a measure, not with --chart series";
    }
    if (series && !options.at.empty()) {
        return "--at goes with the chart of a measure, not with --chart series";
    }
    if (!series && !options.points.empty()) {
        return "--point goes with --chart series";
    }
    if (options.points.size() > mostCoursePoints) {
        return "--chart series shows at most " + std::to_string(mostCoursePoints) +
               " points, not " + std::to_string(options.points.size());
    }
    return std::nullopt;
}

ChartView reportChart(const std::string& dir, const SweepTally& tally,
                      const ReportChartOptions& options) {
    checkMeasure(*options.chart, measureNames(tally), seriesChart);
    ChartView view;
    if (*options.chart == seriesChart) {
        // No points chosen stands for all of them, so a sweep of 3 points is drawn whole and one
        // of 4 is refused. The length of a list that was given is checked in chartUsageProblem,
        // not here.
        if (options.points.empty() && tally.points.size() > mostCoursePoints) {
            throw SweepError("the sweep has " + std::to_string(tally.points.size()) +
                             " points: choose up to " + std::to_string(mostCoursePoints) +
                             " of them with --point N");
        }
        // The data is looked up under the full path; the short name is for the summary alone.
        view = courseChart(shownDir(dir), coursePlots(dir, tally, options.points));
    } else {
        view = measureChart(shownDir(dir),
                            measurePlot(tally, {*options.chart, options.by, options.at}));
    }
    view.chart.logScale = options.log;
    return view;
}

}  // namespace selva
