/*
 * Turns a sweep's tally into data for charts: one measure against a varied parameter, or the time
 * courses of chosen points. measurePlot settles the request first (the measure, the values held by
 * --at, the column along x, the one left for the lines) and only then walks the points to fill the
 * lines. Columns travel as indices that serve both keyNames and a point's values. A request that
 * cannot be met ends in a SweepError, whose message often lists what could be asked for instead.
 */
#include "report/sweep_plots.hpp"

#include <algorithm>

#include "experiment/sweep_error.hpp"
#include "model/nearest_names.hpp"
#include "report/sweep_summary.hpp"

namespace selva {

namespace {

// Appended, not joined with +: GCC 12 at -O3 warns falsely on the joined form.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    out += shownName(text);
    out += '"';
    return out;
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "" : i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// The limit grows with the name's length but is at least 2: 5 characters give 2, as 5 / 3 is only
// 1, and 12 give 4.
std::string nearest(const std::string& name, const std::vector<std::string>& names) {
    return didYouMean(nearestNames(name, names, std::max<std::size_t>(2, name.size() / 3)));
}

// The distinct values of each column, in the order of the points.
std::vector<std::vector<std::string>> columnValues(const SweepTally& tally) {
    std::vector<std::vector<std::string>> values(tally.keyNames.size());
    for (const auto& [number, point] : tally.points) {
        for (std::size_t c = 0; c < values.size() && c < point.values.size(); ++c) {
            // A linear search keeps the values in the order they first appear, which a sorted set
            // would lose. A point with fewer values than there are columns adds nothing to the
            // rest.
            if (std::find(values[c].begin(), values[c].end(), point.values[c]) == values[c].end()) {
                values[c].push_back(point.values[c]);
            }
        }
    }
    return values;
}

// Some values of a column, for a message: past six, the first five and how many more.
std::string someValues(const std::vector<std::string>& values) {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < values.size() && i < 6; ++i) {
        // The sixth place holds either a value or the count of the rest: six values are all shown,
        // while eight give five and "3 more".
        shown.push_back(i == 5 && values.size() > 6 ? std::to_string(values.size() - 5) + " more"
                                                    : quoted(values[i]));
    }
    return listed(shown);
}

// The nearest names, or, when none is near, all of them.
std::string otherNames(const std::string& name, const std::vector<std::string>& names,
                       const std::string& all) {
    const std::string near = nearest(name, names);
    // Callers append the result straight to their message, so the full list brings its own "; ".
    return near.empty() ? "; " + all + " " + listed(names) : near;
}

std::size_t columnOf(const SweepTally& tally, const std::string& name, const char* option) {
    const auto found = std::find(tally.keyNames.begin(), tally.keyNames.end(), name);
    if (found == tally.keyNames.end()) {
        throw SweepError(
            std::string(option) + " " + name + ": the sweep has no column " + quoted(name) +
            (tally.keyNames.empty() ? " (it varies nothing)"
                                    : otherNames(name, tally.keyNames, "its columns are")));
    }
    return static_cast<std::size_t>(found - tally.keyNames.begin());
}

std::string noValue(const std::string& name, const std::string& value,
                    const std::vector<std::string>& values) {
    return "--at " + name + "=" + value + ": no point has " + name + " = " + quoted(value) +
           "; its values: " + someValues(values);
}

std::string noPoint(const std::string& dir, std::int64_t number, const SweepTally& tally) {
    // The points are ordered by number, so the first and last keys give the range. It does not
    // promise that each number between them has a point.
    const std::string range =
        tally.points.empty() ? "it has no run yet"
                             : "its points are " + std::to_string(tally.points.begin()->first) +
                                   " to " + std::to_string(tally.points.rbegin()->first);
    return dir + " has no point " + std::to_string(number) + ": " + range;
}

std::string joinedValues(const SweepTally& tally, const PointTally& point) {
    std::vector<std::string> pairs;
    for (std::size_t c = 0; c < tally.keyNames.size() && c < point.values.size(); ++c) {
        pairs.push_back(tally.keyNames[c] + " = " + quoted(point.values[c]));
    }
    std::string text;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        text += (i == 0 ? "" : ", ") + pairs[i];
    }
    return text;
}

// The points --at keeps: each NAME=VALUE holds its column to one value.
struct Filter {
    // Column index and the value it must have, in the order the --at options were given.
    std::vector<std::pair<std::size_t, std::string>> held;
    // One flag per column, set along with held, so that later steps can ask by index whether a
    // column is held.
    std::vector<bool> fixed;

    bool keeps(const PointTally& point) const {
        // A point must match every held value. With nothing held, all points are kept; a point too
        // short to have a held column is dropped.
        return std::all_of(held.begin(), held.end(), [&](const auto& h) {
            return h.first < point.values.size() && point.values[h.first] == h.second;
        });
    }
};

Filter filterOf(const SweepTally& tally, const std::vector<std::vector<std::string>>& values,
                const std::vector<std::string>& at) {
    Filter filter;
    filter.fixed.assign(tally.keyNames.size(), false);
    for (const std::string& pair : at) {
        // The split is at the first '=', so a value may contain more of them: "a=b=c" is the name
        // "a" with the value "b=c".
        const auto equals = pair.find('=');
        if (equals == std::string::npos) {
            throw SweepError("--at " + quoted(pair) + " is not NAME=VALUE");
        }
        const std::string name = pair.substr(0, equals);
        const std::string value = pair.substr(equals + 1);
        const std::size_t column = columnOf(tally, name, "--at");
        const auto& known = values[column];
        // The value is sought among all points, one column at a time. Two held values can each
        // pass here and still have no point in common; measurePlot catches that once it has walked
        // the points.
        if (std::find(known.begin(), known.end(), value) == known.end()) {
            throw SweepError(noValue(name, value, known));
        }
        // Holding a column twice is refused even when both values are equal.
        if (filter.fixed[column]) {
            throw SweepError("--at holds " + name + " twice");
        }
        filter.fixed[column] = true;
        filter.held.emplace_back(column, value);
    }
    return filter;
}

// Gives the index of the value, appending it when it is new. Places therefore follow first
// appearance, and a new value gets the list's former size, which measurePlot relies on to notice a
// new line.
std::size_t placeOf(std::vector<std::string>& values, const std::string& value) {
    const auto found = std::find(values.begin(), values.end(), value);
    if (found != values.end()) {
        return static_cast<std::size_t>(found - values.begin());
    }
    values.push_back(value);
    return values.size() - 1;
}

}  // namespace

std::vector<std::string> measureNames(const SweepTally& tally) {
    // The names come from the figures of an otherwise blank point, so they are those measurePlot
    // later searches for, and a tally without points has them too. The figures' values are
    // ignored.
    PointTally one;
    one.runs = 1;
    TQuantiles t;
    std::vector<std::string> names;
    for (const Figure& figure : reportFigures(tally, one, t)) {
        names.push_back(figure.measure);
    }
    return names;
}

// courses, when not empty, is one more accepted name, the one that asks for time courses.
void checkMeasure(const std::string& name, const std::vector<std::string>& measures,
                  const std::string& courses) {
    if ((!courses.empty() && name == courses) ||
        std::find(measures.begin(), measures.end(), name) != measures.end()) {
        return;
    }
    // The copy lets the courses name be suggested for a near miss, while the full list below still
    // names it apart from the measures of summary.csv.
    std::vector<std::string> names = measures;
    if (!courses.empty()) {
        names.push_back(courses);
    }
    std::string near = nearest(name, names);
    if (near.empty()) {
        near = "; the measures of summary.csv are " + listed(measures);
        if (!courses.empty()) {
            near += ", or " + courses + " for the time courses";
        }
    }
    throw SweepError("no measure " + quoted(name) + near);
}

bool isShare(const std::string& measure) {
    // The word counts anywhere in the name, so share_extinct is a share, and a new measure with
    // "share" in its name becomes one too.
    return measure.find("share") != std::string::npos;
}

namespace {

std::vector<std::string> namesOf(const SweepTally& tally, const std::vector<std::size_t>& columns) {
    std::vector<std::string> names;
    names.reserve(columns.size());
    for (const std::size_t c : columns) {
        names.push_back(tally.keyNames[c]);
    }
    return names;
}

// The column along x: the one asked for, which must vary, or else the only one that does.
std::size_t columnAlongX(const SweepTally& tally,
                         const std::vector<std::vector<std::string>>& values, const Filter& filter,
                         const std::vector<std::size_t>& varied,
                         const std::optional<std::string>& asked) {
    if (asked) {
        const std::size_t by = columnOf(tally, *asked, "--by");
        if (filter.fixed[by]) {
            throw SweepError("--by " + *asked + " is also held by --at");
        }
        // The values are counted over the whole sweep, not just the points --at keeps. Reading
        // front() below relies on measurePlot having turned away a sweep without points.
        if (values[by].size() < 2) {
            throw SweepError(
                "--by " + *asked + ": " + *asked + " does not vary; every point has " + *asked +
                " = " + quoted(values[by].front()) +
                (varied.empty() ? "" : "; it varies " + listed(namesOf(tally, varied))));
        }
        return by;
    }
    if (varied.empty()) {
        throw SweepError("the sweep varies nothing: no measure to chart against a parameter");
    }
    // Columns held by --at are not in varied, so a sweep that varies two needs --by only until one
    // of them is held.
    if (varied.size() > 1) {
        throw SweepError("the sweep varies " + listed(namesOf(tally, varied)) +
                         ": choose the one along the x axis with --by NAME");
    }
    return varied.front();
}

}  // namespace

MeasurePlot measurePlot(const SweepTally& tally, const MeasureChoice& choice) {
    checkMeasure(choice.measure, measureNames(tally));
    // This comes before the filter is built: without points no column has a known value, and any
    // --at would be blamed for that instead.
    if (tally.points.empty()) {
        throw SweepError("the sweep has no run yet: nothing to chart");
    }
    const auto values = columnValues(tally);
    const Filter filter = filterOf(tally, values, choice.at);
    std::vector<std::size_t> varied;
    for (std::size_t c = 0; c < values.size(); ++c) {
        // A column varies when the whole sweep gives it two values or more and --at does not hold
        // it. It still counts when the kept points happen to share one value.
        if (values[c].size() > 1 && !filter.fixed[c]) {
            varied.push_back(c);
        }
    }
    const std::size_t by = columnAlongX(tally, values, filter, varied, choice.by);
    std::vector<std::size_t> others;
    // The x column is itself in varied, whether asked for or chosen, so others is one shorter:
    // three varied columns leave two, one too many for the lines.
    std::copy_if(varied.begin(), varied.end(), std::back_inserter(others),
                 [by](std::size_t c) { return c != by; });
    if (others.size() > 1) {
        std::string values_;
        for (const std::size_t c : others) {
            values_ += "; " + tally.keyNames[c] + " is " + someValues(values[c]);
        }
        throw SweepError(
            "a chart draws a line for each value of one parameter, and the sweep "
            "also varies " +
            listed(namesOf(tally, others)) + ": hold all but one with --at NAME=VALUE" + values_);
    }
    MeasurePlot plot;
    plot.measure = choice.measure;
    plot.by = tally.keyNames[by];
    if (!others.empty()) {
        plot.lineName = tally.keyNames[others.front()];
    }
    for (const auto& [column, value] : filter.held) {
        plot.fixed.push_back(tally.keyNames[column] + "=" + value);
    }
    // Runs parallel to plot.lines when a second column varies, and stays empty otherwise.
    std::vector<std::string> lineValues;
    std::vector<std::vector<std::int64_t>> taken;  // the point at each place, 0 for none
    TQuantiles t;
    for (const auto& [number, point] : tally.points) {
        if (!filter.keeps(point)) {
            continue;
        }
        // The x values stand in the order in which kept points first show them; they are not
        // sorted here.
        const std::size_t x = placeOf(plot.xValues, point.values[by]);
        const std::size_t line =
            others.empty() ? 0 : placeOf(lineValues, point.values[others.front()]);
        // A line index equal to the number of lines means a value not seen before, so at most one
        // line is added per point. Without a second column, the first kept point makes the single
        // line, with an empty name.
        if (line == plot.lines.size()) {
            plot.lines.push_back({others.empty() ? "" : lineValues.back(), {}});
        }
        MeasurePlot::Line& l = plot.lines[line];
        // Grows the line to reach x without ever shrinking it. A new line whose first point falls
        // at x = 3 has places 0 to 2 empty until other points fill them.
        l.points.resize(std::max(l.points.size(), x + 1));
        if (l.points[x]) {
            // Every column that varies is along x, the lines or held: the two points differ
            // in nothing that runs.csv shows.
            throw SweepError("points " + std::to_string(taken[line][x]) + " and " +
                             std::to_string(number) + " have the same values (" +
                             joinedValues(tally, point) +
                             "): named points without labels; give them labels to chart them");
        }
        // Sized like the lines and filled along with them, so that a clash can name the earlier
        // point by its number.
        taken.resize(plot.lines.size());
        taken[line].resize(std::max(taken[line].size(), x + 1), 0);
        taken[line][x] = number;
        for (Figure& figure : reportFigures(tally, point, t)) {
            if (figure.measure == choice.measure) {
                l.points[x] = std::move(figure);
            }
        }
    }
    // As the sweep has points, no line means that the filter dropped them all, so at least one
    // value is held and the message has something to list.
    if (plot.lines.empty()) {
        throw SweepError("no point of the sweep has " + listed(plot.fixed) + " together");
    }
    // An x value first seen after a line's last point leaves that line short. Padding makes all
    // lines as long as xValues, with empty places where a combination has no point.
    for (MeasurePlot::Line& l : plot.lines) {
        l.points.resize(plot.xValues.size());
    }
    return plot;
}

// A tenth of the starting runs, rounded up, but at least 3: 100 runs give 10, 101 give 11, and 12
// would give 2 and so give 3.
std::int64_t fewestBandRuns(std::int64_t startRuns) {
    return std::max<std::int64_t>(3, (startRuns + 9) / 10);
}

std::vector<CoursePlot> coursePlots(const std::string& dir, const SweepTally& tally,
                                    const std::vector<std::int64_t>& points) {
    if (!tally.series) {
        throw SweepError(dir +
                         " has no series.csv (an experiment with series = false writes "
                         "none): no time course to chart");
    }
    // An empty choice means every point, in the tally's order. A given choice keeps its own order,
    // and a number named twice is plotted twice.
    std::vector<std::int64_t> chosen = points;
    if (chosen.empty()) {
        for (const auto& entry : tally.points) {
            chosen.push_back(entry.first);
        }
    }
    std::vector<CoursePlot> plots;
    TQuantiles t;
    for (const std::int64_t number : chosen) {
        const auto found = tally.points.find(number);
        // One unknown number fails the whole call; no partial list is returned.
        if (found == tally.points.end()) {
            throw SweepError(noPoint(dir, number, tally));
        }
        const PointTally& point = found->second;
        CoursePlot plot;
        plot.point = number;
        for (std::size_t c = 0; c < tally.keyNames.size() && c < point.values.size(); ++c) {
            plot.values.push_back(tally.keyNames[c] + "=" + point.values[c]);
        }
        const auto& samples = point.course.samples();
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // A sample's position gives its tick: with an interval of 50, sample 3 is at tick 150.
            // The three lists grow together, so one index means the same sample in each.
            plot.ticks.push_back(static_cast<std::int64_t>(i) * tally.interval);
            plot.alive.push_back(meanFigure("mean_alive", samples[i].alive, t));
            plot.resistant.push_back(meanFigure("mean_resistant", samples[i].resistant, t));
        }
        plots.push_back(std::move(plot));
    }
    return plots;
}

}  // namespace selva
