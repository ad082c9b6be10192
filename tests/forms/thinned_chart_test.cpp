#include <gtest/gtest.h>

#include <cmath>

#include "sim/thinned_samples.hpp"
#include "ui/forms/run_chart.hpp"
#include "ui/toolkit/chart_control.hpp"

namespace selva {
namespace {

// The cells of the chart of the run, as the chart form draws it, that differ between two runs.
int cellsApart(const RunHistory& a, const RunHistory& b, bool logScale) {
    Canvas one;
    Canvas other;
    drawChart(one, {1, 1, 18, 78}, runChart(a, logScale));
    drawChart(other, {1, 1, 18, 78}, runChart(b, logScale));
    int apart = 0;
    for (int r = 1; r <= 18; ++r) {
        for (int c = 1; c <= 78; ++c) {
            apart += one.at(r, c) == other.at(r, c) ? 0 : 1;
        }
    }
    return apart;
}

// A long run as a colony makes one: counts that change a little from second to second, with a
// lone spike and a lone dip, and a regimen from half way.
RunHistory longRun(int samples) {
    RunHistory h;
    std::uint32_t noise = 1;
    for (int t = 0; t < samples; ++t) {
        noise = noise * 1103515245u + 12345u;
        const auto jitter = static_cast<std::int32_t>((noise >> 16) % 5);
        const double phase = 6.28 * t / samples;
        auto alive = static_cast<std::int32_t>(3000 + 2500 * std::sin(3 * phase)) + jitter;
        alive = t == samples / 3 ? 9000 : t == samples / 5 ? 0 : alive;
        const std::int32_t level = t < samples / 2 ? 0 : 400 + (t % 5000) / 10;
        h.samples.push_back({t * 5, alive, alive / 3 + jitter, 0, 0, level});
    }
    return h;
}

TEST(ThinnedRun, DrawsTheSameChartAsEverySample) {
    for (const int samples : {100'000, 1'000'000}) {
        SCOPED_TRACE(samples);
        const RunHistory all = longRun(samples);
        ThinnedSamples thinned;
        for (const RunSample& s : all.samples) {
            thinned.add(s);
        }
        RunHistory few;
        few.samples = thinned.take();
        EXPECT_LT(few.samples.size(), all.samples.size() / 2);
        // Where a line crosses from one column to the next inside a span, its straight join
        // may round to the other half of a cell: a few cells, where a lost peak or a shifted
        // marker is a whole column.
        for (const bool logScale : {false, true}) {
            EXPECT_LE(cellsApart(few, all, logScale), 4) << "log scale " << logScale;
        }
        EXPECT_EQ(runSummary(few), runSummary(all));
    }
}

}  // namespace
}  // namespace selva
