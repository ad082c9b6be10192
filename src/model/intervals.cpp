/*
 * Turns counts and measured values into estimates with confidence bounds, for proportions, means
 * and survival times. The means path runs from running moments to an interval scaled by a Student
 * t quantile, which is found by inverting the incomplete beta function and kept per degree of
 * freedom. The survival path builds a curve from counts per time, and the median and its bounds
 * are then read off that curve.
 */
#include "model/intervals.hpp"

#include <algorithm>
#include <cmath>

namespace selva {

// Needs n above 0, since both the proportion and z2n divide by it.
Interval wilsonInterval(std::int64_t k, std::int64_t n) {
    const double z = normal975;
    const double trials = static_cast<double>(n);
    const double p = static_cast<double>(k) / trials;
    const double z2n = z * z / trials;
    const double centre = (p + z2n / 2) / (1 + z2n);
    // For k = 0 this and centre both reduce to z2n / 2 / (1 + z2n), so their difference is zero
    // but for rounding.
    const double half = z / (1 + z2n) * std::sqrt(p * (1 - p) / trials + z2n / (4 * trials));
    // Rounding may put an end a hair off 0 or 1 when k is 0 or n, where it is exactly that.
    return {k == 0 ? 0.0 : centre - half, k == n ? 1.0 : centre + half};
}

// An end that equals its limit is not marked as cut. For example, -0.2 to 0.7 cut to 0 and 1
// becomes 0 to 0.7 with only lowCut set.
Interval cutTo(Interval interval, double least, double most) {
    if (interval.low < least) {
        interval.low = least;
        interval.lowCut = true;
    }
    if (interval.high > most) {
        interval.high = most;
        interval.highCut = true;
    }
    return interval;
}

namespace {

// The continued fraction of I_x(a, b) by the modified Lentz method; it converges fast for
// x < (a + 1) / (a + b + 2).
double betaFraction(double x, double a, double b) {
    constexpr double tiny = 1e-300;
    constexpr double epsilon = 1e-16;
    // Keeps the sign-free tiny value in place of a vanishing denominator, so that neither c nor d
    // is ever divided by zero.
    const auto guard = [](double value) { return std::fabs(value) < tiny ? tiny : value; };
    double c = 1;
    double d = 1 / guard(1 - (a + b) * x / (a + 1));
    double h = d;
    for (int m = 1; m <= 100000; ++m) {
        const double dm = m;
        const double even = dm * (b - dm) * x / ((a + 2 * dm - 1) * (a + 2 * dm));
        d = 1 / guard(1 + even * d);
        c = guard(1 + even / c);
        h *= d * c;
        const double odd = -(a + dm) * (a + b + dm) * x / ((a + 2 * dm) * (a + 2 * dm + 1));
        d = 1 / guard(1 + odd * d);
        c = guard(1 + odd / c);
        const double step = d * c;
        h *= step;
        // Doubles just below 1 lie about 1.1e-16 apart, so this holds only once a step is exactly
        // 1; otherwise the loop's cap ends it.
        if (std::fabs(step - 1) < epsilon) {
            break;
        }
    }
    return h;
}

// ln Gamma(big + small) - ln Gamma(big). For a large big, lgamma's two values are huge and
// nearly equal, so the difference is taken from Stirling's series instead.
double logGammaStep(double big, double small) {
    // The series drops terms from about 1 / (1680 x^7) on, roughly 6e-11 at 10, and worse below
    // that.
    if (big < 10) {
        return std::lgamma(big + small) - std::lgamma(big);
    }
    const auto tail = [](double x) {
        const double x2 = x * x;
        return (1.0 / 12 - (1.0 / 360 - 1.0 / (1260 * x2)) / x2) / x;
    };
    return (big - 0.5) * std::log1p(small / big) + small * std::log(big + small) - small +
           tail(big + small) - tail(big);
}

}  // namespace

double incompleteBeta(double x, double a, double b) {
    if (x <= 0) {
        return 0;
    }
    if (x >= 1) {
        return 1;
    }
    const double big = std::max(a, b);
    const double small = std::min(a, b);
    // x^a (1 - x)^b / B(a, b), summed as logarithms so that large a or b does not overflow. The
    // early returns above keep both logarithms finite.
    const double front = std::exp(logGammaStep(big, small) - std::lgamma(small) + a * std::log(x) +
                                  b * std::log1p(-x));
    if (x < (a + 1) / (a + b + 2)) {
        return front * betaFraction(x, a, b) / a;
    }
    // I_x(a, b) = 1 - I_(1-x)(b, a) moves x to the side where the fraction converges fast.
    return 1 - front * betaFraction(1 - x, b, a) / b;
}

// P(|T| < t) = I_y(1/2, df/2) with y = t^2 / (df + t^2): y is found by bisection, which
// halves the bracket to the last bit of a double.
double studentTQuantile(double p, std::int64_t df) {
    // Takes p from 0.5 up to below 1 and a positive df. For p = 0.975 the target is 0.95; with df
    // = 1, y settles near 0.99384 and the result near 12.706.
    const double half = static_cast<double>(df) / 2;
    const double target = 2 * p - 1;
    double low = 0;
    double high = 1;
    for (int i = 0; i < 200; ++i) {
        const double y = low + (high - low) / 2;
        // The midpoint meets an end once no double lies between them.
        if (y <= low || y >= high) {
            break;
        }
        (incompleteBeta(y, 0.5, half) < target ? low : high) = y;
    }
    const double y = low + (high - low) / 2;
    return std::sqrt(static_cast<double>(df) * y / (1 - y));
}

double TQuantiles::at975(std::int64_t df) {
    const auto [place, added] = known_.try_emplace(df, 0.0);
    // The 0.0 only holds the place until the quantile is computed, so each df is solved once.
    if (added) {
        place->second = studentTQuantile(0.975, df);
    }
    return place->second;
}

void Moments::add(double value) {
    ++n_;
    const double delta = value - mean_;
    mean_ += delta / static_cast<double>(n_);
    // One factor uses the mean before the update and the other the mean after it. Adding 4 to a
    // lone 2 gives delta 2, mean 3 and squares 2 * 1 = 2.
    squares_ += delta * (value - mean_);
}

void Moments::addRepeated(double value, std::int64_t k) {
    if (k <= 0) {
        return;
    }
    const double before = static_cast<double>(n_);
    n_ += k;
    const double delta = value - mean_;
    const double weight = static_cast<double>(k) / static_cast<double>(n_);
    mean_ += delta * weight;
    // Equals k calls of add. Three 4s after a lone 2 give weight 0.75, mean 3.5 and squares 4 * 1
    // * 0.75 = 3.
    squares_ += delta * delta * before * weight;
}

double Moments::standardDeviation() const {
    // Divides by n - 1, so at least two values must have been added.
    return std::sqrt(squares_ / static_cast<double>(n_ - 1));
}

Interval Moments::meanInterval(double t) const {
    const double half = t * standardDeviation() / std::sqrt(static_cast<double>(n_));
    return {mean_ - half, mean_ + half};
}

std::vector<SurvivalStep> kaplanMeier(const std::map<std::int64_t, TimeCounts>& times) {
    std::int64_t atRisk = 0;
    for (const auto& entry : times) {
        atRisk += entry.second.events + entry.second.censored;
    }
    std::vector<SurvivalStep> curve;
    double survival = 1;
    double greenwood = 0;
    for (const auto& [time, counts] : times) {
        if (counts.events > 0) {
            const auto n = static_cast<double>(atRisk);
            const auto d = static_cast<double>(counts.events);
            survival *= (n - d) / n;
            SurvivalStep step{time, atRisk, counts.events, survival, {}};
            // When all those at risk have the event, survival is 0 and both n - d and the
            // logarithm would break the formulas, so the band keeps its initial value.
            if (counts.events < atRisk) {
                greenwood += d / (n * (n - d));
                const double spread =
                    normal975 * std::sqrt(greenwood) / std::fabs(std::log(survival));
                // Survival is below 1 here, so the larger exponent gives the lower end, and both
                // ends stay within 0 and 1.
                step.band = {std::pow(survival, std::exp(spread)),
                             std::pow(survival, std::exp(-spread))};
            }
            curve.push_back(step);
        }
        // Subtracted after the step, so those censored at a time still count as at risk for its
        // events. With one event and one censored at 5 and one event at 8, survival is 2/3, then
        // 0.
        atRisk -= counts.events + counts.censored;
    }
    return curve;
}

SurvivalMedian survivalMedian(const std::vector<SurvivalStep>& curve) {
    // A product that is 1/2 exactly may round to a hair above it.
    constexpr double half = 0.5 + 1e-12;
    SurvivalMedian median;
    const auto firstAtMostHalf = [&](const auto& of) {
        const auto found = std::find_if(curve.begin(), curve.end(),
                                        [&](const SurvivalStep& s) { return of(s) <= half; });
        // A curve that never falls to one half has no such time, so that value stays empty.
        return found == curve.end() ? std::nullopt : std::optional(found->time);
    };
    median.value = firstAtMostHalf([](const SurvivalStep& s) { return s.survival; });
    // The lower band falls to one half no later than the curve does, so it gives the early bound
    // and the upper band the late one.
    median.low = firstAtMostHalf([](const SurvivalStep& s) { return s.band.low; });
    median.high = firstAtMostHalf([](const SurvivalStep& s) { return s.band.high; });
    return median;
}

}  // namespace selva
