#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "model/random.hpp"

namespace selva::testing {

// Hands out the given draws in order; a draw beyond them is a test failure, so a test also
// pins how many draws a decision makes.
class ScriptedRandom final : public RandomSource {
  public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}

    void script(std::vector<double> draws) {
        draws_ = std::move(draws);
        next_ = 0;
    }
    void seed(std::uint64_t) override {}
    double random() override {
        if (next_ >= draws_.size()) {
            ADD_FAILURE() << "draw " << next_ + 1 << " was not scripted";
            return 0;
        }
        return draws_[next_++];
    }
    std::size_t left() const { return draws_.size() - next_; }

  private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

// The largest double below 1: with it, r * k + base can round up to base + k.
inline constexpr double almostOne = 1.0 - 0x1.0p-53;

// A draw that floor(r * k + base) maps to value, for a range of k values starting at base.
inline double drawFor(int value, int k, int base) {
    return (value - base + 0.5) / k;
}

}  // namespace selva::testing
