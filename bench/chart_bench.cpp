// `chart` on a valid run log of 1 GiB (17 million samples of one run), generated once into the
// temporary directory and removed after: the time to read it and the peak memory, which the
// thinned samples keep to a few megabytes. Build with the release preset, run
// build/release/bench/chart_bench; the log is never kept.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/chart_command.hpp"

namespace selva {
namespace {

constexpr std::uintmax_t logSize = std::uintmax_t{1} << 30;

// A growing colony logged once a second with counts that wander, as a long run's would.
void writeLog(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << R"("Time","Alive","Natural deaths","A/biotic deaths","A/biotic level",)"
           R"("Longevity","Three score and ten","Quickfader","Slow","Normal","Prolific",)"
           R"("Speedy","Rambler","Snail","No resistance","Resistant")"
           "\r\n";
    std::string block;
    std::uintmax_t written = 0;
    for (long t = 0; written < logSize; ++t) {
        const long alive = 2000 + (t * 7919) % 3000;
        block += std::to_string(t) + "," + std::to_string(alive) + ",812,93," +
                 std::to_string(t % 1000) + ",1200,400,400,700,700,600,900,800,300," +
                 std::to_string(alive - alive / 5) + "," + std::to_string(alive / 5) + "\r\n";
        if (block.size() > (1 << 20)) {
            out << block;
            written += block.size();
            block.clear();
        }
    }
    out << block;
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ChartOfAGibibyteLog(benchmark::State& bench) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("selva-chart-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = dir / "long.log";
    writeLog(log);
    std::size_t samples = 0;
    const long before = peakKilobytes();
    for (auto _ : bench) {
        const std::optional<RunHistory> run = readChartRun({log.string(), {}}, stderr);
        if (!run) {
            bench.SkipWithError("the log was refused");
            break;
        }
        samples = run->samples.size();
    }
    bench.counters["bytes"] = static_cast<double>(std::filesystem::file_size(log));
    std::filesystem::remove_all(dir);
    bench.counters["samples kept"] = static_cast<double>(samples);
    bench.counters["peak RSS MB"] = static_cast<double>(peakKilobytes()) / 1024;
    bench.counters["RSS growth MB"] = static_cast<double>(peakKilobytes() - before) / 1024;
}

BENCHMARK(BM_ChartOfAGibibyteLog)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace selva

BENCHMARK_MAIN();
