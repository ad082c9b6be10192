#pragma once

#include <array>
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

// xoshiro256** 1.0, seeded through splitmix64.
class Xoshiro256 final : public RandomSource {
  public:
    explicit Xoshiro256(std::uint64_t value = 0) { seed(value); }
    explicit Xoshiro256(const std::array<std::uint64_t, 4>& state) : state_(state) {}

    void seed(std::uint64_t value) override;
    double random() override { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    std::uint64_t next();

  private:
    std::array<std::uint64_t, 4> state_{};
};

// floor(random() * k + base), computed in double and kept at most base + k - 1,
// because the rounding of the sum can reach base + k for the largest draws. k >= 1.
int drawIndex(RandomSource& source, int k, int base);

}  // namespace selva
