/*
 * Turns the tally of a point's runs into a fixed list of named figures, and writes numbers for
 * display. pointFigures builds the list from share, addMoments and meanFigure, passing one
 * TQuantiles through so that its quantiles are reused. A figure that lacks the runs it needs keeps
 * its place with an empty value or interval. The number writers stand apart from this and choose
 * their decimals from the value itself.
 */
#include "sim/run_figures.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace selva {

namespace {

Figure share(std::string measure, std::int64_t k, std::int64_t n) {
    Figure figure{std::move(measure), n, static_cast<double>(k) / static_cast<double>(n), {}, true};
    // One run gives a share but no interval.
    if (n >= 2) {
        figure.interval = wilsonInterval(k, n);
    }
    return figure;
}

// Adds two figures, the mean and then the deviation; with a single run the deviation is still
// listed, without a value.
void addMoments(std::vector<Figure>& figures, const std::string& name, const Moments& m,
                TQuantiles& t, bool ofShares) {
    Figure sd{"sd_" + name, m.count(), {}, {}};
    if (m.count() >= 2) {
        sd.value = m.standardDeviation();
    }
    figures.push_back(meanFigure("mean_" + name, m, t, ofShares));
    figures.push_back(std::move(sd));
}

// Makes a measure's name from an end's word, with underscores for hyphens: "share_" and
// "births-limit" give share_births_limit.
std::string measureName(const char* prefix, const char* end) {
    std::string name = prefix;
    for (const char* c = end; *c != 0; ++c) {
        name += *c == '-' ? '_' : *c;
    }
    return name;
}

}  // namespace

std::vector<Figure> pointFigures(const OutcomeTally& p, TQuantiles& t) {
    std::vector<Figure> figures;
    for (std::size_t e = 0; e < runEnds.size(); ++e) {
        figures.push_back(share(measureName("share_", runEnds[e]), p.ends[e], p.runs));
    }
    figures.push_back(share("share_resistant_majority", p.resistantMajority, p.runs));
    struct Measure {
        const char* name;
        const Moments* moments;
        bool ofShares;
    };
    const Measure measures[] = {
        {"tick", &p.tick, false},
        {"births", &p.births, false},
        {"alive", &p.alive, false},
        {"resistant_share", &p.resistantShare, true},
        {"natural_deaths", &p.naturalDeaths, false},
        {"antibiotic_deaths", &p.antibioticDeaths, false},
        {"doses", &p.doses, false},
    };
    for (const auto& [name, moments, ofShares] : measures) {
        // The runs of these figures are the measure's own count: resistant_share leaves out runs
        // that ended with none alive, so it can rest on fewer runs than the others.
        addMoments(figures, name, *moments, t, ofShares);
    }
    // Place 0 of ends is "extinct", the first of runEnds; reordering that array would break this.
    Figure median{"median_extinction_tick", p.ends[0], {}, {}};
    if (p.ends[0] > 0) {
        median.value = p.medianExtinctionTick();
    }
    figures.push_back(std::move(median));
    for (std::size_t e = 0; e < runEnds.size(); ++e) {
        figures.push_back(
            {measureName("runs_", runEnds[e]), p.runs, static_cast<double>(p.ends[e]), {}});
    }
    return figures;
}

Figure meanFigure(std::string measure, const Moments& m, TQuantiles& t, bool ofShares) {
    Figure figure{std::move(measure), m.count(), {}, {}, ofShares};
    if (m.count() >= 1) {
        figure.value = m.mean();
    }
    if (m.count() >= 2) {
        const double most = ofShares ? 1 : std::numeric_limits<double>::infinity();
        // The quantile is for one degree of freedom fewer than the runs: 10 runs use 9. An
        // infinite upper bound cuts nothing off a mean of counts.
        figure.interval = cutTo(m.meanInterval(t.at975(m.count() - 1)), 0, most);
    }
    return figure;
}

std::string shortNumber(double value) {
    char text[32];
    const double size = std::fabs(value);
    // The size is judged before rounding: 12.34 gives 12.3 and 123.4 gives 123, but 99.96 still
    // gets one decimal and reads 100.0.
    std::snprintf(text, sizeof text, size >= 100 ? "%.0f" : size >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

std::string shareNumber(double share, double scale, int decimals) {
    char text[64];
    const double shown = share * scale;
    for (int d = decimals;; ++d) {
        std::snprintf(text, sizeof text, "%.*f", d, shown);
        // The printed text is read back, because rounding is what could make it look like 0 or the
        // whole. A share of 0.9996 with scale 100 and one decimal prints 100.0, which reads as the
        // scale, so a second decimal is tried and gives 99.96.
        const double read = std::strtod(text, nullptr);
        // Past 17 digits a double has no more to tell.
        if (d >= 17 || ((read == 0) == (share == 0) && (read == scale) == (share == 1))) {
            return text;
        }
    }
}

int decimalsIn(const std::string& number) {
    const std::size_t point = number.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

}  // namespace selva
