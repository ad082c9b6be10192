/*
 * Compares runLink's text, character for character, with a table of expected links, building a
 * fresh RunState for each row.
 */
#include "web/run_link.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

TEST(RunLink, GivesTheSeedTheRegimensTicksAndTheEndByEsc) {
    struct Case {
        std::uint64_t seed;
        std::vector<std::int32_t> regimenStarts;
        std::optional<std::int32_t> escTick;
        std::string link;
    };
    // The largest unsigned 64-bit seed and signed 32-bit tick must print in full. An escTick of 0
    // still gives until=0; only nullopt drops it.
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
        EXPECT_EQ(runLink(run, c.escTick), c.link);
    }
}

}  // namespace
}  // namespace selva
