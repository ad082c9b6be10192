#pragma once

#include "model/parameters.hpp"
#include "model/random.hpp"

namespace selva {

// A whole number of ticks from low to high, each equally likely: one draw.
inline int drawTicks(RandomSource& source, const GeneVariant& variant) {
    return drawIndex(source, variant.high - variant.low + 1, variant.low);
}

// Yes with probability 1/n: one draw. floor(r * n + 1) = 1 exactly when the sum, as rounded,
// is below 2; for n = 1 the sum may round to 2, and the draw is kept at 1.
inline bool oneIn(RandomSource& source, int n) {
    return source.random() * n + 1.0 < 2.0 || n == 1;
}

}  // namespace selva
