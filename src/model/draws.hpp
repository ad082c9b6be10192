#pragma once

#include <cstdint>

#include "model/parameters.hpp"
#include "model/random.hpp"

namespace selva {

// A whole number of ticks from low to high, each equally likely: one draw.
template <class Source>
int drawTicks(Source& source, const GeneVariant& variant) {
    return drawIndex(source, variant.high - variant.low + 1, variant.low);
}

// Yes with probability 1/n: one draw. floor(r * n + 1) = 1 exactly when the sum, as rounded,
// is below 2; for n = 1 the sum may round to 2, and the draw is kept at 1.
template <class Source>
bool oneIn(Source& source, int n) {
    return source.random() * n + 1.0 < 2.0 || n == 1;
}

// Odds of 1 in n, decided on the generator's 53-bit output m with r = m * 2^-53. For n >= 2,
// r * n rounds to fl(m * n) * 2^-53, and the sum with 1 is below 2 exactly when that product is
// at most 1 - 2^-52 (1 - 2^-53 ties to 2), that is when m * n <= 2^53 - 2: the same decision as
// oneIn, without the floating-point steps.
class Odds {
  public:
    constexpr explicit Odds(int n)
        : n_(n), largestYes_(n <= 1 ? m53 - 1 : (m53 - 2) / static_cast<std::uint64_t>(n)) {}
    constexpr int n() const { return n_; }
    constexpr std::uint64_t largestYes() const { return largestYes_; }

  private:
    static constexpr std::uint64_t m53 = std::uint64_t{1} << 53;
    int n_;
    std::uint64_t largestYes_;
};

inline bool oneIn(Xoshiro256& source, Odds odds) {
    return source.next() >> 11 <= odds.largestYes();
}
inline bool oneIn(RandomSource& source, Odds odds) {
    return oneIn(source, odds.n());
}

// floor(random() * 8): on the generator's output, its top three bits.
inline int drawDirection(Xoshiro256& source) {
    return static_cast<int>(source.next() >> 61);
}
inline int drawDirection(RandomSource& source) {
    return drawIndex(source, 8, 0);
}

}  // namespace selva
