/*
 * Derives 64-bit seeds and generator state by SplitMix64, which adds a fixed step and mixes the
 * sum.
 */
#include "model/random.hpp"

#include <chrono>

namespace selva {

void Xoshiro256::seed(std::uint64_t value) {
    std::uint64_t x = value;
    // x carries over between words, so the state is four successive outputs, never all zero even
    // for seed 0.
    for (auto& word : state_) {
        x += 0x9E3779B97F4A7C15;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        word = z ^ (z >> 31);
    }
}

std::uint64_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

std::uint64_t runSeed(std::uint64_t baseSeed, std::int64_t run) {
    // Multiplying jumps straight to the run-th step, wrapping modulo 2^64.
    std::uint64_t z = baseSeed + static_cast<std::uint64_t>(run) * 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

}  // namespace selva
