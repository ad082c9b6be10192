// Whole default runs, timed with the steady clock alone, so that the same file builds natively
// (build/release/bench/engine_bench) and for node with the web preset
// (node build/web/bench/engine_bench.js): the engine in WebAssembly against the native one.
// Prints each seed's end and time, then the median time of a run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "model/random.hpp"
#include "sim/batch_console.hpp"
#include "sim/run_colony.hpp"

int main() {
    constexpr int rounds = 3;
    const std::uint64_t seeds[] = {1, 2, 3, 12345678901234567};
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        for (const std::uint64_t seed : seeds) {
            selva::Parameters params;
            selva::Colony colony = selva::makeColony();
            selva::applyDefaults(params, colony);
            selva::RunState state;
            selva::Xoshiro256 generator{0};
            selva::BatchConsole console(seed, std::nullopt, {});
            selva::Run run{params, colony, state, generator, console};
            const auto start = std::chrono::steady_clock::now();
            selva::runColony(run);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            times.push_back(took.count());
            if (round == 0) {
                std::printf("seed %llu: tick %d, births %d, %.1f ms\n",
                            static_cast<unsigned long long>(seed), state.tick, state.births,
                            took.count());
            }
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("median of %zu runs: %.1f ms\n", times.size(), times[times.size() / 2]);
    return 0;
}
