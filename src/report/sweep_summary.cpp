/*
 * Turns a sweep's tally into CSV text and writes it as files in a directory. A row is a front, the
 * point's number and its varied values, followed by the columns of one figure or one survival
 * step. summaryCsv and takeoverCurveCsv build their whole text in memory, while writeSummaryCsv
 * writes the time courses out point by point. The functions that need t quantiles share one
 * TQuantiles, handed on by reference through the points of a file.
 */
#include "report/sweep_summary.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "experiment/tidy_csv.hpp"
#include "io/replacing_file.hpp"

namespace selva {

namespace {

// An interval's end not reached is left empty.
void appendDouble(std::string& row, const std::optional<double>& value) {
    // The comma comes before the test, so a missing or infinite value still takes up its column
    // and the later ones stay in place.
    row += ',';
    if (value && std::isfinite(*value)) {
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // double, at most 24 characters, so 32 are enough and the error code needs no look.
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, *value).ptr;
        row.append(digits, end);
    }
}

// The measure, runs, value, low and high columns that close a row of both files.
void appendFigure(std::string& row, const Figure& figure) {
    appendField(row, figure.measure);
    appendNumber(row, figure.runs);
    appendDouble(row, figure.value);
    appendDouble(row, figure.interval ? std::optional(figure.interval->low) : std::nullopt);
    appendDouble(row, figure.interval ? std::optional(figure.interval->high) : std::nullopt);
    row += '\n';
}

// Built once per point and repeated on its rows; it has no line end, which the row's last columns
// bring.
std::string frontOf(std::int64_t point, const PointTally& p) {
    std::string front;
    appendNumber(front, point);
    for (const std::string& value : p.values) {
        appendField(front, value);
    }
    return front;
}

// columns must start with a comma and end with a newline, since it is joined on as it stands.
std::string headerOf(const SweepTally& tally, const char* columns) {
    std::string text = "point";
    for (const std::string& name : tally.keyNames) {
        appendField(text, name);
    }
    return text + columns;
}

// A point's rows of series_summary.csv.
void appendCourseRows(std::string& text, const std::string& front, const TimeCourse& course,
                      std::int32_t interval, TQuantiles& t) {
    const auto& samples = course.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Sample i lies at tick i * interval: with an interval of 10, sample 3 is tick 30. The
        // cast comes first so that the product is worked out in 64 bits.
        const std::int64_t tick = static_cast<std::int64_t>(i) * interval;
        for (const auto& [name, m] : {std::pair{"mean_alive", &samples[i].alive},
                                      std::pair{"mean_resistant", &samples[i].resistant}}) {
            // A sample no run counts in gives no row, rather than a row with empty figures.
            if (m->count() == 0) {
                continue;
            }
            const Figure figure = meanFigure(name, *m, t);
            text += front;
            appendNumber(text, tick);
            appendFigure(text, figure);
        }
    }
}

// A point's rows of takeover_curve.csv: the Kaplan-Meier curve at each tick with takeovers.
void appendCurveRows(std::string& text, const std::string& front, const TakeoverTally& takeover) {
    for (const SurvivalStep& step : kaplanMeier(takeover.times)) {
        text += front;
        appendNumber(text, step.time);
        appendNumber(text, step.atRisk);
        appendNumber(text, step.events);
        appendDouble(text, step.survival);
        appendDouble(text, step.band.low);
        appendDouble(text, step.band.high);
        text += '\n';
    }
}

}  // namespace

std::vector<Figure> reportFigures(const SweepTally& tally, const PointTally& point, TQuantiles& t) {
    std::vector<Figure> figures = pointFigures(point, t);
    if (tally.takeover) {
        for (Figure& figure : takeoverFigures(point.takeover, point.runs)) {
            figures.push_back(std::move(figure));
        }
    }
    return figures;
}

std::string summaryCsv(const SweepTally& tally) {
    std::string text = headerOf(tally, ",measure,runs,value,low,high\n");
    TQuantiles t;
    for (const auto& [point, p] : tally.points) {
        const std::string front = frontOf(point, p);
        for (const Figure& figure : reportFigures(tally, p, t)) {
            text += front;
            appendFigure(text, figure);
        }
    }
    return text;
}

std::string takeoverCurveCsv(const SweepTally& tally) {
    std::string text = headerOf(tally, ",tick,at_risk,takeovers,not_taken_over,low,high\n");
    for (const auto& [point, p] : tally.points) {
        appendCurveRows(text, frontOf(point, p), p.takeover);
    }
    return text;
}

void writeSummaryCsv(const std::string& dir, const SweepTally& tally) {
    // The files are replaced one after another, so a failure at a later one leaves the earlier
    // ones already renewed.
    replaceFile((std::filesystem::path(dir) / "summary.csv").string(), summaryCsv(tally));
    if (tally.takeover) {
        replaceFile((std::filesystem::path(dir) / "takeover_curve.csv").string(),
                    takeoverCurveCsv(tally));
    }
    if (!tally.series) {
        return;
    }
    // Points times samples may be large: written a point at a time.
    ReplacingFile out((std::filesystem::path(dir) / "series_summary.csv").string());
    out.write(headerOf(tally, ",tick,measure,runs,value,low,high\n"));
    TQuantiles t;
    std::string rows;
    for (const auto& [point, p] : tally.points) {
        rows.clear();
        appendCourseRows(rows, frontOf(point, p), p.course, tally.interval, t);
        out.write(rows);
    }
    // Comes after the last point's rows: an exception thrown before it leaves the new file
    // uncommitted.
    out.commit();
}

}  // namespace selva
