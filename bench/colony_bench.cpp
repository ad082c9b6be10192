// One tick over a grown colony against a loop that only visits the entries and draws as
// often, both timed alike; a census; a whole default run and a logged one. Build with the
// release preset, run build/release/bench/colony_bench (taskset -c N keeps it on one core).
//
// Each tick and each baseline loop is timed on its own, after a copy of the colony that is left
// out of the time; the two are interleaved, so that a busy machine slows both alike, and the
// counters give the minima and medians of the samples and their ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/batch.hpp"
#include "model/census.hpp"
#include "model/draws.hpp"
#include "screen/canvas.hpp"
#include "sim/batch_console.hpp"
#include "sim/run_colony.hpp"

namespace selva {
namespace {

constexpr int grownBirths = 19000;

// Draws nothing and ends the run once the colony has grown.
class NullConsole : public Console {
  public:
    explicit NullConsole(const RunState* watch = nullptr) : watch_(watch) {}
    void setScreen(int) override {}
    void put(int, int, std::string_view, Pen) override {}
    void present() override {}
    Key readKey(std::int32_t) override {
        return watch_ != nullptr && watch_->births >= grownBirths ? Key::esc : Key::none;
    }
    bool escNext() override { return false; }
    void setF1Trap(bool) override {}
    bool takeF1(std::int32_t, Boundary) override { return false; }
    void setPrompt(std::string_view) override {}
    double clock() override { return now_; }
    void waitForInput(double deadline) override { now_ = deadline; }
    std::uint64_t runSeed() override { return 2026; }

  private:
    const RunState* watch_;
    double now_ = 0;
};

// Draws into the terminal's cell buffer and never flushes it.
class CanvasConsole final : public NullConsole {
  public:
    void put(int row, int column, std::string_view text, Pen pen) override {
        canvas_.put(row, column, text, pen.fg, pen.bg);
    }

  private:
    Canvas canvas_{50};
};

class CountingRandom final : public RandomSource {
  public:
    explicit CountingRandom(RandomSource& inner) : inner_(inner) {}
    void seed(std::uint64_t value) override { inner_.seed(value); }
    double random() override {
        ++count;
        return inner_.random();
    }
    long count = 0;

  private:
    RandomSource& inner_;
};

// A colony grown from the defaults: dead, dividing, conjugating and moving entries mixed.
struct Grown {
    Parameters params;
    Colony colony = makeColony();
    RunState state;
    Xoshiro256 generator{0};

    Grown() {
        applyDefaults(params, colony);
        NullConsole console(&state);
        Run run{params, colony, state, generator, console};
        runColony(run);
    }
};

const Grown& grown() {
    static const Grown colony;
    return colony;
}

// The draws that one tick from the grown colony makes.
long drawsPerTick() {
    const Grown& start = grown();
    Colony colony = start.colony;
    RunState state = start.state;
    Xoshiro256 generator = start.generator;
    CountingRandom counted(generator);
    NullConsole console;
    Run run{start.params, colony, state, counted, console};
    state.partnerIndex = drawIndex(counted, state.births, 1);
    updateColony(run);
    return counted.count;
}

// Seconds per sample, for the minimum and the median.
class Samples {
  public:
    void add(double seconds) { seconds_.push_back(seconds); }
    double minimum() const { return *std::min_element(seconds_.begin(), seconds_.end()); }
    double median() {
        std::nth_element(seconds_.begin(), seconds_.begin() + seconds_.size() / 2, seconds_.end());
        return seconds_[seconds_.size() / 2];
    }

  private:
    std::vector<double> seconds_;
};

template <class Body>
double secondsOf(Body body) {
    const auto begin = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The colony, its counters and its generator as the grown run left them.
struct Copy {
    Colony colony = grown().colony;
    RunState state = grown().state;
    Xoshiro256 generator = grown().generator;

    void reset() {
        colony = grown().colony;
        state = grown().state;
        generator = grown().generator;
    }
};

// One tick's updates, with its partner draw.
bool tick(Copy& copy, Console& console) {
    Run run{grown().params, copy.colony, copy.state, copy.generator, console};
    copy.state.partnerIndex = drawIndex(copy.generator, copy.state.births, 1);
    return updateColony(run);
}

// Visits the same entries and makes as many draws as one tick does, from the same generator
// type, called the same way, spread evenly over the entries.
long baseline(Copy& copy, long draws) {
    const long entries = copy.state.births;
    long sum = 0;
    long due = 0;
    for (long i = 1; i <= entries; ++i) {
        const Bacterium& b = copy.colony[static_cast<std::size_t>(i)];
        sum += b.position + b.deathTick;
        for (due += draws; due >= entries; due -= entries) {
            sum += drawIndex(copy.generator, 8, 0);
        }
    }
    return sum;
}

void reportMicroseconds(benchmark::State& bench, const std::string& name, Samples& samples) {
    bench.counters[name + "_min_us"] = samples.minimum() * 1e6;
    bench.counters[name + "_median_us"] = samples.median() * 1e6;
}

void tickAgainstBaseline(benchmark::State& bench, Console& console) {
    const long draws = drawsPerTick();
    Copy copy;
    Samples ticks;
    Samples baselines;
    for (auto _ : bench) {
        copy.reset();
        const double tickSeconds =
            secondsOf([&] { benchmark::DoNotOptimize(tick(copy, console)); });
        copy.reset();
        const double baselineSeconds =
            secondsOf([&] { benchmark::DoNotOptimize(baseline(copy, draws)); });
        ticks.add(tickSeconds);
        baselines.add(baselineSeconds);
        bench.SetIterationTime(tickSeconds);
    }
    bench.counters["entries"] = grown().state.births;
    bench.counters["alive"] = grown().state.alive;
    bench.counters["draws"] = static_cast<double>(draws);
    bench.counters["ratio_min"] = ticks.minimum() / baselines.minimum();
    bench.counters["ratio_median"] = ticks.median() / baselines.median();
    reportMicroseconds(bench, "tick", ticks);
    reportMicroseconds(bench, "baseline", baselines);
}

// The time is the tick's; the counters compare it with the baseline timed between the ticks.
void BM_TickNullScreen(benchmark::State& bench) {
    NullConsole console;
    tickAgainstBaseline(bench, console);
}
BENCHMARK(BM_TickNullScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TickCellBuffer(benchmark::State& bench) {
    CanvasConsole console;
    tickAgainstBaseline(bench, console);
}
BENCHMARK(BM_TickCellBuffer)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Census(benchmark::State& bench) {
    const Grown& start = grown();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(census(start.colony, start.state.births));
    }
}
BENCHMARK(BM_Census)->Unit(benchmark::kMicrosecond);

void BM_WholeDefaultRun(benchmark::State& bench) {
    for (auto _ : bench) {
        Parameters params;
        Colony colony = makeColony();
        applyDefaults(params, colony);
        RunState state;
        Xoshiro256 generator{0};
        BatchConsole console(2026, std::nullopt, {});
        Run run{params, colony, state, generator, console};
        benchmark::DoNotOptimize(runColony(run));
        bench.counters["ticks"] = state.tick;
        bench.counters["births"] = state.births;
    }
}
BENCHMARK(BM_WholeDefaultRun)->Unit(benchmark::kMillisecond);

// batch --seed 2026 --log FILE --log-interval 1 --dump FILE: a census and a line every tick.
void BM_LoggedRun(benchmark::State& bench) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("selva-colony-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    BatchOptions options;
    options.script.seed = 2026;
    options.log = (dir / "log.csv").string();
    options.logInterval = 1;
    options.dump = (dir / "dump.csv").string();
    std::FILE* out = std::tmpfile();
    for (auto _ : bench) {
        std::rewind(out);
        benchmark::DoNotOptimize(runBatch(options, out, out));
    }
    std::fclose(out);
    bench.counters["log_bytes"] = static_cast<double>(std::filesystem::file_size(*options.log));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoggedRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace selva

BENCHMARK_MAIN();
