/*
 * Drives doseStep and levelStep tick by tick and checks how the antibiotic level moves. A dose
 * sets the step of the rise, the level climbs until it is past the peak, then it falls by a fixed
 * step; both steps are whole-number quotients, so they lose their remainders and can be 0. F1 is
 * disarmed while doses are still to come and armed again with the last one. The state lives in the
 * fixture, so successive calls of levels continue one run.
 */
#include "sim/regimen.hpp"

#include <map>

#include "model/regimen_trap.hpp"
#include "run_fixture.hpp"
#include "support/scripted_random.hpp"

namespace selva {
namespace {

using testing::almostOne;

struct Regimen : testing::RunFixture {
    Regimen() { state.f1Armed = true; }

    // The dose and level steps of ticks from..to, with F1 serviced after the level step of
    // the ticks listed; returns the level after each tick.
    std::map<int, int> levels(int from, int to, std::initializer_list<int> f1Ticks = {}) {
        std::map<int, int> after;
        // The counter is state.tick itself, because the steps take the time from the state; a call
        // leaves it one past the last tick.
        for (state.tick = from; state.tick <= to; ++state.tick) {
            doseStep(run);
            levelStep(run);
            for (int t : f1Ticks) {
                if (t == state.tick && state.f1Armed) {
                    startRegimen(run);
                }
            }
            after[state.tick] = state.antibioticLevel;
        }
        return after;
    }
};

TEST_F(Regimen, FollowsTheWorkedExample) {
    const auto after = levels(0, 3000, {0});
    // The rise is (10000 - 1) div 300 = 33 a tick, so tick 303 is exactly at the peak and tick 304
    // climbs once more before the fall of 20 a tick begins. At tick 700 the second dose acts
    // before the level step: 2133 plus the new step of 26 is 2159.
    const std::pair<int, int> expected[] = {
        {0, 1},       {1, 34},      {2, 67},     {303, 10000},
        {304, 10033}, {305, 10013}, {699, 2133}, {700, 2159},
    };
    for (const auto& [tick, level] : expected) {
        EXPECT_EQ(after.at(tick), level) << "tick " << tick;
    }
    EXPECT_EQ(state.dosesGiven, 4);
    EXPECT_EQ(state.nextDoseTick, -1);
    EXPECT_TRUE(console.trapArmed);
    // The last fall leaves 5 at tick 2903, less than one step, and then stops at 0 instead of
    // going below.
    EXPECT_GT(after.at(2903), 0);
    EXPECT_EQ(after.at(2904), 0) << "the level finally reaches 0 at tick 2904";
}

TEST_F(Regimen, DosesComeOnScheduleAndTheTrapWaitsForTheLast) {
    levels(0, 0, {0});
    EXPECT_EQ(state.riseStep, 33);
    EXPECT_EQ(state.fallStep, 20);
    EXPECT_EQ(state.nextDoseTick, 700);
    EXPECT_FALSE(console.trapArmed);
    levels(1, 700);
    EXPECT_EQ(state.riseStep, 26) << "(10000 - 2133) div 300";
    EXPECT_EQ(state.dosesGiven, 2);
    EXPECT_EQ(state.nextDoseTick, 1400);
    levels(701, 2099);
    EXPECT_FALSE(console.trapArmed);
    EXPECT_EQ(state.dosesGiven, 3);
    levels(2100, 2100);
    EXPECT_TRUE(console.trapArmed);
}

TEST_F(Regimen, F1DuringAFallingLevelRestartsFromOne) {
    levels(0, 2600, {0});
    ASSERT_TRUE(state.levelFalling);
    ASSERT_GT(state.antibioticLevel, 1);
    // A press starts over from 1, unlike a scheduled dose, which climbs from the level it finds.
    const auto after = levels(2601, 2602, {2601});
    EXPECT_EQ(after.at(2601), 1);
    EXPECT_EQ(after.at(2602), 34);
}

TEST_F(Regimen, TruncatedStepsAndShortRegimens) {
    struct Case {
        const char* what;
        std::int16_t riseTicks, fallTicks, doseCount;
        int tick;
        int level;
        bool armed;
    };
    // A rise of 9999 div 10000 and a fall of 10000 div 20000 are both 0, so the level stays where
    // it is. After 100 ticks of one dose it is 1 + 100 * 33 = 3301.
    const Case cases[] = {
        {"rise longer than the peak: stays at 1", 10000, 500, 4, 3000, 1, true},
        {"one dose: armed at once", 300, 500, 1, 100, 3301, true},
        {"fall longer than the peak: stays past it", 300, 20000, 1, 5000, 10033, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state = {};
        setF1Trap(run, true);
        params.riseTicks = c.riseTicks;
        params.fallTicks = c.fallTicks;
        params.doseCount = c.doseCount;
        const auto after = levels(0, c.tick, {0});
        EXPECT_EQ(after.at(c.tick), c.level);
        EXPECT_EQ(console.trapArmed, c.armed);
    }
}

// The warning names the regimens whose level cannot fall before the last dose, and the
// default peak then sticks below itself: the trap is real, not a guess.
TEST_F(Regimen, TheTrapWarningNamesTheRegimensThatNeverFall) {
    struct Case {
        const char* what;
        std::int16_t riseTicks, doseIntervalTicks, doseCount;
        bool warned;
        bool sticks;  // the level is still below the peak and rising by 0 at tick 6000
    };
    // With both at 300 the level is 1 + 299 * 33 = 9868 when the second dose comes, and (10000 -
    // 9868) div 300 is 0: it can neither pass the peak nor fall. Four doses 100 ticks apart end
    // with a step of 10, which still gets past it.
    const Case cases[] = {
        {"interval equal to the rise", 300, 300, 4, true, true},
        {"interval shorter than the rise", 300, 100, 30, true, true},
        {"a few short intervals: falls after the last dose", 300, 100, 4, true, false},
        {"interval longer than the rise", 300, 700, 4, false, false},
        {"one dose has no interval", 300, 100, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state = {};
        setF1Trap(run, true);
        params.riseTicks = c.riseTicks;
        params.doseIntervalTicks = c.doseIntervalTicks;
        params.doseCount = c.doseCount;
        levels(0, 0, {0});
        bool fellBeforeLastDose = false;
        for (state.tick = 1; state.tick <= 6000; ++state.tick) {
            doseStep(run);
            levelStep(run);
            // Gathered over the whole loop, since a fall between two doses would no longer show at
            // tick 6000.
            fellBeforeLastDose |= state.levelFalling && state.dosesGiven < c.doseCount;
        }
        const auto warning = regimenTrapWarning(params);
        EXPECT_EQ(warning.has_value(), c.warned);
        EXPECT_EQ(inRegimenTrap(params), c.warned);
        if (c.warned) {
            EXPECT_FALSE(fellBeforeLastDose);
            EXPECT_NE(warning->find("doseIntervalTicks " + std::to_string(c.doseIntervalTicks) +
                                    " is at most riseTicks " + std::to_string(c.riseTicks)),
                      std::string::npos)
                << *warning;
        }
        const bool sticks =
            !state.levelFalling && state.riseStep == 0 && state.antibioticLevel < params.peakLevel;
        EXPECT_EQ(sticks, c.sticks) << "level " << state.antibioticLevel;
    }
}

TEST_F(Regimen, LysisIsProportionalToTheLevel) {
    struct Case {
        int level;
        std::int16_t genome;
        double draw;
        bool lysed;
    };
    // Level 0 spares even a draw of 0.0, because the draw must be below the chance. At 40000 even
    // the resistant genome is lysed by the highest draw.
    const Case cases[] = {
        {0, 2220, 0.0, false},          {9000, 2220, almostOne, true}, {4500, 2220, 0.4999, true},
        {4500, 2220, 0.5, false},       {4500, 2221, 0.2249, true},    {4500, 2221, 0.225, false},
        {40000, 2221, almostOne, true},
    };
    for (const Case& c : cases) {
        state.antibioticLevel = c.level;
        draws.script({c.draw});
        EXPECT_EQ(lysisTest(run, draws, c.genome), c.lysed)
            << c.level << " " << c.genome << " " << c.draw;
    }
}

TEST_F(Regimen, TheLevelPastAHighPeakStaysAWholeNumberAndFalls) {
    params.peakLevel = 32767;
    params.riseTicks = 1;
    params.fallTicks = 1;
    params.doseCount = 1;
    const auto after = levels(0, 3, {0});
    // The first step of 32766 lands on the peak, which is not yet past it, so a second one follows
    // and makes 65533, more than a signed 16-bit number holds. The fall of 32767 then leaves
    // 32766.
    EXPECT_EQ(after.at(1), 32767);
    EXPECT_EQ(after.at(2), 65533);
    EXPECT_EQ(after.at(3), 32766);
}

}  // namespace
}  // namespace selva
