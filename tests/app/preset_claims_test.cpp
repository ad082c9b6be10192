// Every preset's description is a claim about what a class will see, with the share of runs it
// holds in, measured over a thousand seeds that these tests do not use. These runs check it in
// batch mode over seeds from 1: a claim fails when it holds in fewer of them than a claim true
// at the low end of its measured share would but once in a thousand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "model/census.hpp"
#include "sim/batch_console.hpp"
#include "sim/run_colony.hpp"
#include "store/presets.hpp"

namespace selva {
namespace {

struct Outcome {
    RunEnd end;
    int alive;
    int resistant;
};

struct Claim {
    const char* preset;
    std::vector<std::int32_t> regimenAt;  // when the class presses F1
    std::optional<std::int32_t> until;
    std::function<bool(const Outcome&)> holds;
    int measured;  // runs of the thousand
    int runs;      // seeds 1 to runs
};

void PrintTo(const Claim& claim, std::ostream* out) {
    *out << claim.preset;
}

bool mostlyResistant(const Outcome& o) {
    return 2 * o.resistant > o.alive;
}

constexpr int measuredRuns = 1000;

// Fewer runs for doses-far-apart, whose runs go on to the births limit.
const Claim claims[] = {
    {"no-antibiotic", {1500}, 3500, [](const Outcome& o) { return o.alive > 100; }, 999, 100},
    {"full-course",
     {2000},
     5500,
     [](const Outcome& o) { return o.end == RunEnd::extinct; },
     999,
     100},
    {"doses-far-apart", {3000}, std::nullopt, mostlyResistant, 976, 40},
    {"resistant-seed", {2000}, 5000, [](const Outcome& o) { return o.alive > 0; }, 1000, 100},
    {"fast-mutation", {2000}, 4000, mostlyResistant, 927, 100},
};

// The low end of the 95 % Wilson interval of a share of held in runs.
double lowShare(int held, int runs) {
    const double z = 1.959964;
    const double n = runs;
    const double p = held / n;
    const double centre = p + z * z / (2 * n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return (centre - half) / (1 + z * z / n);
}

// The most of runs that a claim true in the given share holds in, but once in a thousand: the
// largest k with P(fewer than k) at most 0.001.
int fewestHeld(int runs, double share) {
    double below = 0;  // P(fewer than k)
    for (int k = 0; k < runs; ++k) {
        below +=
            std::exp(std::lgamma(runs + 1.0) - std::lgamma(k + 1.0) - std::lgamma(runs - k + 1.0) +
                     k * std::log(share) + (runs - k) * std::log1p(-share));
        if (below > 0.001) {
            return k;
        }
    }
    return runs;
}

TEST(ClaimBound, IsTheFewestRunsThatAClaimAtItsLowShareMeets) {
    const struct {
        int measured;
        int runs;
        int fewest;
    } cases[] = {{1000, 100, 97}, {999, 100, 96}, {999, 20, 18},
                 {976, 40, 34},   {927, 100, 81}, {500, 100, 32}};
    for (const auto& c : cases) {
        EXPECT_EQ(fewestHeld(c.runs, lowShare(c.measured, measuredRuns)), c.fewest)
            << c.measured << " of " << measuredRuns << " over " << c.runs << " runs";
    }
}

// As `selvagorium batch --preset P --seed S --regimen-at ... --until ... --stop-when-extinct`.
Outcome runPreset(const Claim& claim, std::uint64_t seed) {
    Parameters params;
    Colony colony = makeColony();
    const auto error = loadPreset(SELVA_BUILD_PRESET_DIR, claim.preset, {}, params, colony);
    if (error) {
        throw std::runtime_error(*error);
    }
    Xoshiro256 generator(0);
    BatchConsole console(seed, claim.until, claim.regimenAt);
    RunState state;
    Run run{params, colony, state, generator, console};
    run.stopWhenExtinct = true;
    const RunEnd end = runColony(run);
    return {end, state.alive, census(colony, state.births).resistant};
}

struct PresetClaim : ::testing::TestWithParam<Claim> {};

TEST_P(PresetClaim, HoldsInEnoughRuns) {
    const Claim& claim = GetParam();
    int held = 0;
    std::string failures;
    for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(claim.runs); ++seed) {
        const Outcome o = runPreset(claim, seed);
        if (claim.holds(o)) {
            ++held;
        } else {
            failures += " seed " + std::to_string(seed) + " (" + runEndName(o.end) + ", " +
                        std::to_string(o.alive) + " alive, " + std::to_string(o.resistant) +
                        " resistant);";
        }
    }
    EXPECT_GE(held, fewestHeld(claim.runs, lowShare(claim.measured, measuredRuns)))
        << "failed for" << failures;
}

INSTANTIATE_TEST_SUITE_P(Lessons, PresetClaim, ::testing::ValuesIn(claims),
                         [](const ::testing::TestParamInfo<Claim>& info) {
                             std::string name = info.param.preset;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace selva
