/*
 * Turns the tally of a point's runs into named figures for output. pointFigures builds the list
 * from shares and moments, leaving a value or interval empty where too few runs support it. Such a
 * figure is still listed, so every point gives the same measures in the same order.
 */
#include "sim/run_figures.hpp"

#include <cmath>
#include <cstdio>

namespace selva {

namespace {

// 3 of 4 runs gives 0.75 with a Wilson interval; a single run gives 0 or 1 with no interval.
Figure share(std::string measure, std::int64_t k, std::int64_t n) {
    Figure figure{std::move(measure), n, static_cast<double>(k) / static_cast<double>(n), {}};
    if (n >= 2) {
        figure.interval = wilsonInterval(k, n);
    }
    return figure;
}

void addMoments(std::vector<Figure>& figures, const std::string& name, const Moments& m,
                TQuantiles& t) {
    Figure sd{"sd_" + name, m.count(), {}, {}};
    if (m.count() >= 2) {
        // A sample standard deviation needs two values, so one run leaves it empty while the mean
        // still has a value.
        sd.value = m.standardDeviation();
    }
    figures.push_back(meanFigure("mean_" + name, m, t));
    figures.push_back(std::move(sd));
}

// Makes "births-limit" into "share_births_limit".
std::string measureName(const char* end) {
    std::string name = "share_";
    for (const char* c = end; *c != 0; ++c) {
        name += *c == '-' ? '_' : *c;
    }
    return name;
}

}  // namespace

std::vector<Figure> pointFigures(const OutcomeTally& p, TQuantiles& t) {
    std::vector<Figure> figures;
    // runEnds and p.ends are read by the same index, so their orders must agree; the median below
    // also relies on entry 0 being extinction.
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
        // The interval uses n - 1 degrees of freedom, and the 0.975 quantile leaves 2.5 % in each
        // tail.
        figure.interval = m.meanInterval(t.at975(m.count() - 1));
    }
    return figure;
}

std::string shortNumber(double value) {
    char text[32];
    const double size = std::fabs(value);
    // Gives 123, 12.3 and 1.23 for 123.4, 12.34 and 1.234. The size is judged before rounding, so
    // 9.999 becomes 10.00.
    std::snprintf(text, sizeof text, size >= 100 ? "%.0f" : size >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

}  // namespace selva
