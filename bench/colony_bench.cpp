// One tick over a grown colony against a loop that only visits the entries and draws as
// often; and a whole default run. Build with the release preset, run
// build/release/bench/colony_bench.
#include <benchmark/benchmark.h>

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

class CountingRandom : public RandomSource {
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

void oneTick(benchmark::State& bench, Console& console) {
    const Grown& start = grown();
    Colony colony = start.colony;
    RunState state = start.state;
    Xoshiro256 generator = start.generator;
    Run run{start.params, colony, state, generator, console};
    for (auto _ : bench) {
        bench.PauseTiming();
        colony = start.colony;
        state = start.state;
        generator = start.generator;
        bench.ResumeTiming();
        state.partnerIndex = drawIndex(generator, state.births, 1);
        benchmark::DoNotOptimize(updateColony(run));
    }
    bench.counters["entries"] = start.state.births;
    bench.counters["alive"] = start.state.alive;
    bench.counters["draws"] = static_cast<double>(drawsPerTick());
}

void BM_TickNullScreen(benchmark::State& bench) {
    NullConsole console;
    oneTick(bench, console);
}
BENCHMARK(BM_TickNullScreen)->Unit(benchmark::kMicrosecond);

void BM_TickCellBuffer(benchmark::State& bench) {
    CanvasConsole console;
    oneTick(bench, console);
}
BENCHMARK(BM_TickCellBuffer)->Unit(benchmark::kMicrosecond);

// Visits as many entries of the same size and draws as often as one tick does.
void BM_BaselineVisitAndDraw(benchmark::State& bench) {
    const Grown& start = grown();
    Xoshiro256 generator = start.generator;
    RandomSource& source = generator;
    const long draws = drawsPerTick();
    const long entries = start.state.births;
    for (auto _ : bench) {
        long sum = 0;
        long due = 0;  // spreads the draws evenly over the entries
        for (long i = 1; i <= entries; ++i) {
            const Bacterium& b = start.colony[i];
            sum += b.position + b.deathTick;
            for (due += draws; due >= entries; due -= entries) {
                sum += drawIndex(source, 8, 0);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.counters["draws"] = static_cast<double>(draws);
}
BENCHMARK(BM_BaselineVisitAndDraw)->Unit(benchmark::kMicrosecond);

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

}  // namespace
}  // namespace selva

BENCHMARK_MAIN();
