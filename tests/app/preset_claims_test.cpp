// Every preset's description is a claim about what a class will see; these runs check it,
// in batch mode, over twenty seeds. The README gives the rates measured over many more.
#include <gtest/gtest.h>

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
    int atLeast;  // runs of the twenty
};

void PrintTo(const Claim& claim, std::ostream* out) {
    *out << claim.preset;
}

bool mostlyResistant(const Outcome& o) {
    return 2 * o.resistant > o.alive;
}

const Claim claims[] = {
    {"no-antibiotic", {1500}, 3500, [](const Outcome& o) { return o.alive > 100; }, 19},
    {"full-course", {2000}, 5500, [](const Outcome& o) { return o.end == RunEnd::extinct; }, 19},
    {"doses-far-apart", {3000}, std::nullopt, mostlyResistant, 15},
    {"resistant-seed", {2000}, 5000, [](const Outcome& o) { return o.alive > 0; }, 19},
    {"fast-mutation", {2000}, 4000, mostlyResistant, 15},
};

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

TEST_P(PresetClaim, HoldsInEnoughOfTwentyRuns) {
    const Claim& claim = GetParam();
    int held = 0;
    std::string failures;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Outcome o = runPreset(claim, seed);
        if (claim.holds(o)) {
            ++held;
        } else {
            failures += " seed " + std::to_string(seed) + " (" + runEndName(o.end) + ", " +
                        std::to_string(o.alive) + " alive, " + std::to_string(o.resistant) +
                        " resistant);";
        }
    }
    EXPECT_GE(held, claim.atLeast) << "failed for" << failures;
}

INSTANTIATE_TEST_SUITE_P(Lessons, PresetClaim, ::testing::ValuesIn(claims),
                         [](const ::testing::TestParamInfo<Claim>& info) {
                             std::string name = info.param.preset;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace selva
