#include "web/run_link.hpp"

#include <gtest/gtest.h>

#include "model/parameter_names.hpp"

namespace selva {
namespace {

TEST(RunLink, GivesTheSeedTheRegimensTicksAndTheEndByEsc) {
    struct Case {
        std::uint64_t seed;
        std::vector<std::int32_t> regimenStarts;
        std::optional<std::int32_t> escTick;
        std::string link;
    };
    const Case cases[] = {
        {42, {}, std::nullopt, "seed=42"},
        {18446744073709551615U, {}, 0, "seed=18446744073709551615&until=0"},
        {7, {2000}, 5500, "seed=7&regimen-at=2000&until=5500"},
        {7, {0, 20, 2147483647}, std::nullopt, "seed=7&regimen-at=0,20,2147483647"},
    };
    for (const Case& c : cases) {
        RunState run;
        run.seed = c.seed;
        run.regimenStarts = c.regimenStarts;
        EXPECT_EQ(runLink(run, {}, c.escTick), c.link);
    }
}

TEST(RunLink, CarriesEveryChangedParameterPercentEncoded) {
    RunState run;
    run.seed = 9;
    run.regimenStarts = {100};
    EXPECT_EQ(runLink(run, {"doseCount=8", "breederPool.1.name=a&b=c #\u00e9"}, 400),
              "seed=9&set=doseCount%3D8&set=breederPool.1.name%3Da%26b%3Dc%20%23%C3%A9"
              "&regimen-at=100&until=400");
}

TEST(RunLink, NamesWhatDiffersFromTheBaselineAndNothingElse) {
    Parameters baseline;
    Colony baselineColony = makeColony();
    applyDefaults(baseline, baselineColony);
    Parameters used = baseline;
    Colony usedColony = baselineColony;
    EXPECT_TRUE(changedParameters(baseline, baselineColony, used, usedColony).empty());

    ASSERT_FALSE(setParameter(used, usedColony, "doseCount", "8"));
    ASSERT_FALSE(setParameter(used, usedColony, "seedGenome", "1234"));
    // A name is held in code page 437 (0x82 is e acute) and carried in UTF-8.
    ASSERT_FALSE(setParameter(used, usedColony, "lifespanPool.2.name", "Caf\x82"));
    // A run overwrites entry 1; the seed is kept in seedSlot.
    usedColony[1] = Bacterium{};
    // Only the forms' parameters: a run's own births limit is never the page's to carry.
    used.birthsLimit = 100;
    EXPECT_EQ(changedParameters(baseline, baselineColony, used, usedColony),
              (std::vector<std::string>{"seedGenome=1234", "doseCount=8",
                                        "lifespanPool.2.name=Caf\u00e9"}));
}

}  // namespace
}  // namespace selva
