#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace selva {

// The one source of random decisions; tests substitute a scripted sequence.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual void seed(std::uint64_t value) = 0;
    // A uniform draw from [0, 1).
    virtual double random() = 0;
};

// xoshiro256** 1.0, seeded through splitmix64. Final, and defined here, so that a caller that
// holds this type draws without a call.
class Xoshiro256 final : public RandomSource {
  public:
    explicit Xoshiro256(std::uint64_t value = 0) { seed(value); }
    explicit Xoshiro256(const std::array<std::uint64_t, 4>& state) : state_(state) {}

    void seed(std::uint64_t value) override;
    double random() override { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    std::uint64_t next() {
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

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> state_{};
};

// floor(random() * k + base), computed in double and kept at most base + k - 1,
// because the rounding of the sum can reach base + k for the largest draws. k >= 1.
// Source is RandomSource or, called directly, Xoshiro256.
template <class Source>
int drawIndex(Source& source, int k, int base) {
    const double drawn = source.random() * k + base;
    // Truncation is floor for the non-negative draws of every caller, and much cheaper.
    const int whole = drawn >= 0 ? static_cast<int>(drawn) : static_cast<int>(std::floor(drawn));
    return std::min(whole, base + k - 1);
}

// A seed from the system clock, in nanoseconds: what a run uses when none is given.
std::uint64_t clockSeed();

// The run-th output of SplitMix64 started at the base seed, the seed of a sweep's run (and of a
// repeated run of the forms): any run replays on its own.
std::uint64_t runSeed(std::uint64_t baseSeed, std::int64_t run);

}  // namespace selva
