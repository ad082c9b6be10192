#include "model/random.hpp"

#include <algorithm>
#include <cmath>

namespace selva {

namespace {

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Xoshiro256::seed(std::uint64_t value) {
    std::uint64_t x = value;
    for (auto& word : state_) {
        x += 0x9E3779B97F4A7C15;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        word = z ^ (z >> 31);
    }
}

std::uint64_t Xoshiro256::next() {
    auto& s = state_;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int drawIndex(RandomSource& source, int k, int base) {
    const double drawn = source.random() * k + base;
    // Truncation is floor for the non-negative draws of every caller, and much cheaper.
    const int whole = drawn >= 0 ? static_cast<int>(drawn) : static_cast<int>(std::floor(drawn));
    return std::min(whole, base + k - 1);
}

}  // namespace selva
