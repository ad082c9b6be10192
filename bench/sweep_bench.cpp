// A sweep of 60 default runs to the births limit on one job, eight and every core, in the same
// binary so that they are measured alike. Build with the release preset, run
// build/release/bench/sweep_bench; a speed-up is the ratio of two real times.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "experiment/sweep_session.hpp"

namespace selva {
namespace {

constexpr const char* sixtyDefaultRuns = R"(
[run]
replicates = 60
seed = 2026
)";

void BM_SweepSixtyDefaultRuns(benchmark::State& bench) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("selva-sweep-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    SessionOptions options;
    options.experiment = (dir / "bench.toml").string();
    options.dir = (dir / "bench.out").string();
    std::ofstream(options.experiment) << sixtyDefaultRuns;
    const auto jobs = static_cast<unsigned>(bench.range(0));
    std::int64_t runs = 0;
    for (auto _ : bench) {
        SweepSession session = openSweepSession(options, [](const std::string&) {});
        std::atomic<bool> stop = false;
        runs = runSweepSession(session, jobs, stop, [](std::int64_t, std::int64_t) {});
    }
    std::filesystem::remove_all(dir);
    bench.counters["jobs"] = static_cast<double>(jobs);
    bench.counters["runs"] = static_cast<double>(runs);
}

// One job, eight (where the scaling per core is expected to drop) and every core.
void jobCounts(benchmark::internal::Benchmark* bench) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (const unsigned jobs : {1u, 8u, cores}) {
        if (jobs <= cores && (jobs != 8 || cores > 8)) {
            bench->Arg(jobs);
        }
    }
}

BENCHMARK(BM_SweepSixtyDefaultRuns)
    ->Apply(jobCounts)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace selva

BENCHMARK_MAIN();
