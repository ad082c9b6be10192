#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace selva {

// A 95 % interval around an estimate; an end cut to the range its measure can take says so.
struct Interval {
    double low = 0;
    double high = 0;
    bool lowCut = false;
    bool highCut = false;
};

// The interval kept within [least, most], each end moved there marked as cut.
Interval cutTo(Interval interval, double least, double most);

// The standard normal's 0.975 quantile.
inline constexpr double normal975 = 1.959963984540054;

// The Wilson score interval for k successes in n trials (n at least 1), at 95 %: within [0, 1]
// by its nature, reaching 0 only for k = 0 and 1 only for k = n.
Interval wilsonInterval(std::int64_t k, std::int64_t n);

// The regularised incomplete beta function I_x(a, b), for a, b > 0 and x in [0, 1].
double incompleteBeta(double x, double a, double b);

// The p quantile (0.5 < p < 1) of Student's t with df degrees of freedom (df at least 1),
// found by inverting the incomplete beta to double precision.
double studentTQuantile(double p, std::int64_t df);

// studentTQuantile(0.975, df), each computed once: a report asks for few distinct df, often.
class TQuantiles {
  public:
    double at975(std::int64_t df);

  private:
    std::map<std::int64_t, double> known_;
};

// The mean, the sample standard deviation and the Student-t interval of n values, kept in
// one pass (Welford's update), so that large counts lose no precision.
class Moments {
  public:
    void add(double value);
    // k values at once, all the same (Chan's update for merging a group of equal values).
    void addRepeated(double value, std::int64_t k);
    std::int64_t count() const { return n_; }
    double mean() const { return mean_; }
    // With the n - 1 divisor; for n of at least 2.
    double standardDeviation() const;
    // mean -+ t sd / sqrt(n), t being studentTQuantile(0.975, n - 1); for n of at least 2.
    Interval meanInterval(double t) const;

  private:
    std::int64_t n_ = 0;
    double mean_ = 0;
    double squares_ = 0;  // the sum of squared deviations from the mean
};

// What happened at one time of a survival study: the events, and the censored, who were still
// at risk then (an event and a censoring at the same time: the event comes first).
struct TimeCounts {
    std::int64_t events = 0;
    std::int64_t censored = 0;
};

// The Kaplan-Meier estimate just after a time with events, and its 95 % pointwise interval on
// the log-log scale, from Greenwood's variance: S^exp(+-z sqrt(sum d / (n (n - d))) / |ln S|),
// [0, 0] once S is 0.
struct SurvivalStep {
    std::int64_t time = 0;
    std::int64_t atRisk = 0;
    std::int64_t events = 0;
    double survival = 1;
    Interval band;
};

// The steps of the curve, one per time with events, in time order.
std::vector<SurvivalStep> kaplanMeier(const std::map<std::int64_t, TimeCounts>& times);

// The median of a survival curve, the first time it is at most 1/2, and its 95 % interval by
// Brookmeyer and Crowley, inverting the pointwise log-log interval: from the first time the
// band's bottom is at most 1/2 to the first time its top is. Each is none when the curve (or
// that end of its band) never falls so far: not reached.
struct SurvivalMedian {
    std::optional<std::int64_t> value;
    std::optional<std::int64_t> low;
    std::optional<std::int64_t> high;
};

SurvivalMedian survivalMedian(const std::vector<SurvivalStep>& curve);

}  // namespace selva
