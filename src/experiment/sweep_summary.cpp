/*
 * Turns a SweepTally into the text of summary.csv and series_summary.csv. Each point's tallies
 * become Figure records, whose absent values end up as empty fields, and the rows of a point share
 * one leading part. A table passes one TQuantiles by reference through all its points. Header and
 * rows are built apart, so a column added to one must be added to the other at the same place.
 */
#include "experiment/sweep_summary.hpp"

#include <charconv>
#include <filesystem>

#include "experiment/tidy_csv.hpp"
#include "io/replacing_file.hpp"

namespace selva {

namespace {

// k of n runs as a fraction: 3 of 4 gives 0.75. n must be above 0, since the quotient is taken
// before n is looked at. A single run gets a value but no interval.
Figure share(std::string measure, std::int64_t k, std::int64_t n) {
    Figure figure{std::move(measure), n, static_cast<double>(k) / static_cast<double>(n), {}};
    if (n >= 2) {
        figure.interval = wilsonInterval(k, n);
    }
    return figure;
}

// With fewer than two runs the deviation has no value, yet its figure is still pushed, so that
// every point has the same measures in the same order.
void addMoments(std::vector<Figure>& figures, const std::string& name, const Moments& m,
                TQuantiles& t) {
    Figure sd{"sd_" + name, m.count(), {}, {}};
    if (m.count() >= 2) {
        sd.value = m.standardDeviation();
    }
    figures.push_back(meanFigure("mean_" + name, m, t));
    figures.push_back(std::move(sd));
}

// Hyphens become underscores to match the other measure names: an end called "a-b" would give
// share_a_b.
std::string measureName(const char* end) {
    std::string name = "share_";
    for (const char* c = end; *c != 0; ++c) {
        name += *c == '-' ? '_' : *c;
    }
    return name;
}

// The comma is written even without a value, so that later fields stay in their columns.
void appendDouble(std::string& row, const std::optional<double>& value) {
    row += ',';
    if (value) {
        char digits[32];
        // Without a format, to_chars gives the shortest digits that read back as the same double,
        // with a point in any locale. That takes at most 24 characters, so the buffer cannot run
        // out.
        const auto end = std::to_chars(digits, digits + sizeof digits, *value).ptr;
        row.append(digits, end);
    }
}

// The values must stand in the order of the tally's keyNames, which headerOf writes above them.
std::string frontOf(std::int64_t point, const PointTally& p) {
    std::string front;
    appendNumber(front, point);
    for (const std::string& value : p.values) {
        appendField(front, value);
    }
    return front;
}

// The columns text is joined on as it stands, so it brings its own leading comma and its line end.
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
        // Samples hold no tick of their own, only their place: with an interval of 50, sample 3 is
        // tick 150. Widening first keeps the product out of 32-bit range trouble.
        const std::int64_t tick = static_cast<std::int64_t>(i) * interval;
        for (const auto& [name, m] : {std::pair{"mean_alive", &samples[i].alive},
                                      std::pair{"mean_resistant", &samples[i].resistant}}) {
            if (m->count() == 0) {
                continue;
            }
            const Figure figure = meanFigure(name, *m, t);
            text += front;
            appendNumber(text, tick);
            appendField(text, figure.measure);
            appendNumber(text, figure.runs);
            appendDouble(text, figure.value);
            appendDouble(text,
                         figure.interval ? std::optional(figure.interval->low) : std::nullopt);
            appendDouble(text,
                         figure.interval ? std::optional(figure.interval->high) : std::nullopt);
            text += '\n';
        }
    }
}

}  // namespace

std::vector<Figure> pointFigures(const PointTally& p, TQuantiles& t) {
    std::vector<Figure> figures;
    // Ends are matched by index alone, so p.ends and runEnds must keep the same order.
    for (std::size_t e = 0; e < runEnds.size(); ++e) {
        figures.push_back(share(measureName(runEnds[e]), p.ends[e], p.runs));
    }
    figures.push_back(share("share_resistant_majority", p.resistantMajority, p.runs));
    const std::pair<const char*, const Moments*> counts[] = {
        {"tick", &p.tick},
        {"births", &p.births},
        {"alive", &p.alive},
        {"resistant_share", &p.resistantShare},
        {"natural_deaths", &p.naturalDeaths},
        {"antibiotic_deaths", &p.antibioticDeaths},
        {"doses", &p.doses},
    };
    for (const auto& [name, moments] : counts) {
        addMoments(figures, name, *moments, t);
    }
    // Index 0 is read as the extinct runs, so extinction must stay first in runEnds. The figure
    // counts those runs only: 4 extinct out of 10 gives runs = 4.
    Figure median{"median_extinction_tick", p.ends[0], {}, {}};
    if (p.ends[0] > 0) {
        median.value = p.medianExtinctionTick();
    }
    figures.push_back(std::move(median));
    return figures;
}

Figure meanFigure(std::string measure, const Moments& m, TQuantiles& t) {
    Figure figure{std::move(measure), m.count(), {}, {}};
    if (m.count() >= 1) {
        figure.value = m.mean();
    }
    if (m.count() >= 2) {
        // One degree of freedom goes to the mean: five runs ask for the quantile at 4. The 0.975
        // quantile leaves 2.5 % in each tail, hence 95 % between the bounds.
        figure.interval = m.meanInterval(t.at975(m.count() - 1));
    }
    return figure;
}

std::string summaryCsv(const SweepTally& tally) {
    std::string text = headerOf(tally, ",measure,runs,value,low,high\n");
    TQuantiles t;
    for (const auto& [point, p] : tally.points) {
        const std::string front = frontOf(point, p);
        for (const Figure& figure : pointFigures(p, t)) {
            text += front;
            appendField(text, figure.measure);
            appendNumber(text, figure.runs);
            appendDouble(text, figure.value);
            appendDouble(text,
                         figure.interval ? std::optional(figure.interval->low) : std::nullopt);
            appendDouble(text,
                         figure.interval ? std::optional(figure.interval->high) : std::nullopt);
            text += '\n';
        }
    }
    return text;
}

void writeSummaryCsv(const std::string& dir, const SweepTally& tally) {
    // Each file is replaced on its own: if the series file fails afterwards, the new summary.csv
    // stays.
    replaceFile((std::filesystem::path(dir) / "summary.csv").string(), summaryCsv(tally));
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
    // Reached only once every point's rows are written; an exception before this leaves the file
    // uncommitted.
    out.commit();
}

}  // namespace selva
