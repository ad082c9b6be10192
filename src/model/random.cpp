#include "model/random.hpp"

namespace selva {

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

}  // namespace selva
