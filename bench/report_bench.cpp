// `report` over a synthetic sweep of 100,000 runs and their series (up to 50 samples a run,
// 2.5 million rows) on one core: 1,000 points of 100 runs, and 50,000 points of 2, where the
// per-point work weighs most. The goal is under 5 s each; build with the release preset, run
// build/release/bench/report_bench. The HTML page of the same sweeps (its libraries left out)
// is timed on its own, with its size.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "experiment/tidy_csv.hpp"
#include "report/point_tally.hpp"
#include "report/report_page.hpp"
#include "report/summary_table.hpp"
#include "report/sweep_summary.hpp"

namespace selva {
namespace {

// Writes a synthetic sweep directory to disk, then times two stages over it: reading and tallying
// the CSV files into a summary, and rendering a page from a tally already made. Each benchmark
// call builds its own directory before the timed loop and removes it afterwards, so neither cost
// is measured. The argument is the replicates per point. It divides the run count evenly for both
// registered values, so every point is full.
constexpr std::int64_t runCount = 100'000;
// Goes into experiment.toml and also sets the step between series samples, so the two agree.
constexpr std::int64_t interval = 640;

// A directory as a sweep of two varied parameters leaves it, with rows of plausible counts.
void writeSweep(const std::filesystem::path& dir, std::int64_t replicates) {
    std::filesystem::create_directories(dir);
    // Its grid is what the rows say: runCount / replicates points, each replicates runs.
    std::ofstream(dir / "experiment.toml")
        << "[vary]\ndoseCount = { from = 1, to = " << runCount / replicates / 2
        << " }\n\"motilityPool.1.name\" = [\"Slow\", \"Speedy, really\"]\n[run]\nreplicates = "
        << replicates << "\ninterval = " << interval << "\n";
    std::ofstream(dir / "sweep.txt") << "version=0\nseed=1\nruns=" << runCount << "\n";
    std::ofstream runs(dir / "runs.csv", std::ios::binary);
    runs << runsHeader({"doseCount", "motilityPool.1.name"}, false);
    std::ofstream series(dir / "series.csv", std::ios::binary);
    series << seriesHeader({});
    std::string rows;
    std::mt19937_64 generator(2026);
    const auto random = [&generator] { return static_cast<std::int64_t>(generator() >> 1); };
    const char* ends[] = {"extinct", "births-limit", "last-tick", "esc"};
    std::string row;
    for (std::int64_t run = 1; run <= runCount; ++run) {
        const std::int64_t point = (run - 1) / replicates + 1;
        const int end = static_cast<int>(random() % 4);
        const int alive = end == 0 ? 0 : static_cast<int>(random() % 20000);
        const int resistant = alive == 0 ? 0 : static_cast<int>(random() % (alive + 1));
        row.clear();
        for (std::int64_t value : {run, point, (run - 1) % replicates + 1}) {
            appendNumber(row, value);
        }
        appendNumber(row, random());
        appendNumber(row, point % 7);
        appendField(row, point % 2 == 0 ? "Speedy, really" : "Slow");
        appendField(row, ends[end]);
        const std::int64_t tick = random() % 32000;
        rows.clear();
        RunState state;
        Census counts;
        for (std::int64_t t = 0; t <= tick; t += interval) {
            state.tick = static_cast<std::int32_t>(t);
            state.alive = static_cast<int>(random() % 20000);
            counts.resistant = static_cast<int>(random() % (state.alive + 1));
            appendSeriesRow(rows, run, state, counts, {});
        }
        series << rows;
        for (std::int64_t value : {tick, random() % 20000, std::int64_t{alive}, random() % 9000,
                                   random() % 9000, random() % 10, random() % 30000}) {
            appendNumber(row, value);
        }
        for (int count = 0; count < 12; ++count) {
            appendNumber(row, count == 10 ? resistant : random() % 5000);
        }
        row += ",0.5,\n";
        runs << row;
    }
}

void BM_ReportOfAHundredThousandRuns(benchmark::State& bench) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("selva-report-bench-" + std::to_string(getpid()));
    const std::int64_t replicates = bench.range(0);
    writeSweep(dir, replicates);
    std::size_t points = 0;
    for (auto _ : bench) {
        const SweepTally tally = tallySweep(dir.string());
        writeSummaryCsv(dir.string(), tally);
        benchmark::DoNotOptimize(summaryTable(tally));
        points = tally.points.size();
    }
    std::filesystem::remove_all(dir);
    bench.counters["points"] = static_cast<double>(points);
}

// Real time also counts waiting on files, which CPU time would miss.
BENCHMARK(BM_ReportOfAHundredThousandRuns)
    ->Arg(100)
    ->Arg(2)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

void BM_ReportPageOfAHundredThousandRuns(benchmark::State& bench) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("selva-page-bench-" + std::to_string(getpid()));
    writeSweep(dir, bench.range(0));
    // Tallied outside the loop, so only building the page is timed.
    const SweepTally tally = tallySweep(dir.string());
    const SweepSource source = readSweepSource(dir.string());
    std::size_t bytes = 0;
    for (auto _ : bench) {
        bytes = reportPage(tally, source, {}).size();
    }
    std::filesystem::remove_all(dir);
    bench.counters["points"] = static_cast<double>(tally.points.size());
    bench.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

BENCHMARK(BM_ReportPageOfAHundredThousandRuns)
    ->Arg(100)
    ->Arg(2)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace selva

BENCHMARK_MAIN();
