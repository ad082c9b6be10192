/*
 * Mostly plays runs through runColony against a console that hands out scripted keys and F1
 * presses and keeps the screen in memory. A test changes params or the seed, lists the keys, runs,
 * then checks what is left in state, colony and console. One key is read per tick, so the number
 * of Key::other before Key::esc fixes the tick at which the run ends. An observer, a notice or a
 * log is attached as a pointer before the start. The fixture's two runs share params, colony,
 * state and console, so loops must reset whatever the next pass depends on.
 */
#include "sim/run_colony.hpp"

#include "memory_file.hpp"
#include "model/census.hpp"
#include "run_fixture.hpp"
#include "sim/regimen.hpp"

namespace selva {
namespace {

// A run over the real generator, as the program makes it.
struct RunLoop : testing::RunFixture {
    // The fixed seed gives every test the same sequence, as gtest builds a new fixture for each.
    Xoshiro256 generator{0};
    // Written selva::Run because the fixture inherits a member function named Run from gtest's
    // Test, which would hide the type.
    selva::Run real{params, colony, state, generator, console};
};

TEST_F(RunLoop, EscBeforeTheFirstTickLeavesTheSeedAlone) {
    console.keys = {Key::esc};
    // One draw for the seed's division and one for its death. The default ranges, 200 to 300 and
    // 400 to 600, hold 101 and 201 values.
    draws.script({testing::drawFor(250, 101, 200), testing::drawFor(500, 201, 400)});
    EXPECT_EQ(runColony(run), RunEnd::esc);
    EXPECT_EQ(state.tick, 0);
    EXPECT_EQ(state.births, 1);
    EXPECT_EQ(state.alive, 1);
    EXPECT_EQ(colony[1].divisionTick, 250) << "the seed's timers count from tick 0";
    EXPECT_EQ(colony[1].deathTick, 500);
    EXPECT_EQ(console.rows, 50);
    // The seed's position 1340 is row 13, column 40.
    EXPECT_EQ(console.at(13, 40).code, 'o');
    EXPECT_EQ(console.at(13, 40).pen, (Pen{7, 0}));
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(RunLoop, LaysOutTheStatusLine) {
    // One whole tick is drawn; Esc at the start of tick 1 ends the run before a second present.
    console.keys = {Key::other, Key::esc};
    runColony(real);
    const std::string bar = "\xB3";
    // The pieces fill the 80 columns: 37 + 5 + 15 + 5 + 12 + 6. Each number takes five places,
    // right-aligned, so columns 42 and 62 hold last digits.
    EXPECT_EQ(console.text(50, 1, 37), "<F1> a/biotic; <ESC> to end " + bar + " Alive: ");
    EXPECT_EQ(console.text(50, 38, 5), "    1");
    EXPECT_EQ(console.text(50, 43, 15), " " + bar + " Antibiotic: ");
    EXPECT_EQ(console.text(50, 58, 5), "    0");
    EXPECT_EQ(console.text(50, 63, 12), " " + bar + " Seconds: ");
    EXPECT_EQ(console.text(50, 75, 6), "    0 ");
    EXPECT_EQ(console.at(50, 1).pen, (Pen{15, 4}));
    EXPECT_EQ(console.at(50, 80).pen, (Pen{15, 4}));
    EXPECT_EQ(console.at(50, 42).pen, (Pen{14, 4}));
    EXPECT_EQ(console.at(50, 62).pen, (Pen{14, 4}));
    EXPECT_EQ(console.presents, 1);
}

TEST_F(RunLoop, TheSecondsColourTellsWhetherThePreviousTickOverran) {
    // Each clock reading comes workSeconds after the one before: the tick's start, then the
    // pacing check.
    const std::pair<double, Pen> cases[] = {
        {0.0, {14, 4}}, {0.19, {14, 4}}, {0.2, {11, 4}}, {0.3, {11, 4}}};
    for (const auto& [workSeconds, pen] : cases) {
        SCOPED_TRACE(workSeconds);
        console.workSeconds = workSeconds;
        // Two whole ticks are needed: tick 0 has none before it, and tick 1 shows how tick 0 went.
        // A tick lasts 0.2 s, and work of just that length already counts as an overrun.
        console.keys = {Key::other, Key::other, Key::esc};
        runColony(real);
        EXPECT_EQ(state.tick, 2);
        EXPECT_EQ(console.at(50, 79).pen, pen);
    }
}

TEST_F(RunLoop, TickZeroWritesItsSecondsInTheSeedsColour) {
    for (const auto& [genome, pen] : {std::pair<std::int16_t, Pen>{2220, {7, 0}},
                                      std::pair<std::int16_t, Pen>{2221, {14, 0}}}) {
        colony[1].genome = genome;
        console.keys = {Key::other, Key::esc};
        runColony(real);
        EXPECT_EQ(console.at(50, 79).pen, pen) << genome;
        EXPECT_EQ(console.at(13, 40).pen, pen) << genome;
    }
}

// Counts the ticks it sees end and keeps the alive count of the last one.
struct TickCounter : TickObserver {
    int ticks = 0;
    // -1 is a value no tick or count can have, so a run that never calls tickEnded shows up.
    std::int32_t lastTick = -1;
    std::int32_t lastAlive = -1;
    void tickEnded(const selva::Run& run) override {
        ++ticks;
        lastTick = run.state.tick;
        lastAlive = run.state.alive;
    }
};

TEST_F(RunLoop, AnExtinctColonyEndsTheRunOnlyWhenAskedTo) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        // Restores the seed in the colony, as the first pass ends with it dead.
        applyDefaults(params, colony);
        // The seed dies of old age at tick 2 or 3, long before it could divide.
        params.lifespanPool[1] = {2, 3, makeName("Brief")};
        TickCounter counter;
        real.observer = &counter;
        real.stopWhenExtinct = stop;
        const RunEnd end = runColony(real);
        EXPECT_EQ(state.alive, 0);
        EXPECT_EQ(counter.lastAlive, 0);
        if (stop) {
            EXPECT_EQ(end, RunEnd::extinct);
            EXPECT_EQ(std::string(runEndName(end)), "extinct");
            EXPECT_TRUE(state.tick == 2 || state.tick == 3) << state.tick;
            EXPECT_EQ(counter.lastTick, state.tick) << "the last tick is seen before the end";
            // Ticks count from 0, so a death at tick 2 has been seen by three calls.
            EXPECT_EQ(counter.ticks, state.tick + 1);
        } else {
            EXPECT_EQ(end, RunEnd::lastTick);
            EXPECT_EQ(counter.ticks, lastTick + 1);
        }
    }
}

TEST_F(RunLoop, KeysTypedAheadAreReadOnePerTick) {
    console.keys = {Key::other, Key::other, Key::other, Key::esc};
    EXPECT_EQ(runColony(real), RunEnd::esc);
    EXPECT_EQ(state.tick, 3);
}

TEST_F(RunLoop, ARunWithNoEndingEventStopsAfterTheLastTick) {
    // A seed that neither divides nor dies within the run.
    params.breederPool[1] = {32500, 32767, makeName("Never")};
    params.lifespanPool[1] = {32500, 32767, makeName("Forever")};
    EXPECT_EQ(runColony(real), RunEnd::lastTick);
    EXPECT_EQ(state.tick, lastTick + 1);
    // The last tick drawn is 32000, and at five ticks a second that is 6400 s; state.tick has
    // already moved one past it.
    EXPECT_EQ(console.text(50, 75, 5), " 6400");
    EXPECT_EQ(console.presents, lastTick + 1);
}

// What the run told, with the rows of the screen at that moment.
class RecordingNotice final : public Notice {
  public:
    explicit RecordingNotice(const testing::RecordingConsole& console) : console_(console) {}
    // Stores the row count with the text, so a message shown before the return to 25 rows would be
    // caught.
    void show(std::string_view text) override { shown.emplace_back(text, console_.rows); }
    std::vector<std::pair<std::string, int>> shown;

  private:
    const testing::RecordingConsole& console_;
};

TEST_F(RunLoop, TheBirthsLimitEndsTheRunAtExactly20000) {
    RecordingNotice notice{console};
    real.notice = &notice;
    // Quick divisions and long lives, with the stage ends set to 1, 2 and 3, bring the colony to
    // the limit before the last tick.
    params.breederPool[1] = {2, 3, makeName("Fast")};
    params.lifespanPool[1] = {32000, 32767, makeName("Long")};
    params.stage1End = 1;
    params.stage2End = 2;
    params.stage3End = 3;
    EXPECT_EQ(runColony(real), RunEnd::birthsLimit);
    EXPECT_EQ(state.births, maxBirths);
    EXPECT_EQ(console.rows, 25);
    const std::vector<std::pair<std::string, int>> told{{"Total births cannot exceed 20,000", 25}};
    EXPECT_EQ(notice.shown, told) << "told on the 80 x 25 screen";
    EXPECT_EQ(colony[seedSlot].genome, 2220) << "the seed slot is never written";
    EXPECT_EQ(colony[seedSlot].position, 1340);
}

TEST_F(RunLoop, AMovedBirthsLimitEndsTheRunThereAndSaysSo) {
    struct Case {
        std::int16_t limit;
        const char* told;
    };
    // A limit of 1 is met by the seed itself, so the first division ends the run; 999 and 5000 sit
    // on the two sides of the comma.
    for (const Case c :
         {Case{1, "Total births cannot exceed 1"}, Case{999, "Total births cannot exceed 999"},
          Case{5000, "Total births cannot exceed 5,000"},
          Case{19999, "Total births cannot exceed 19,999"}}) {
        SCOPED_TRACE(c.limit);
        state = {};
        colony = makeColony();
        applyDefaults(params, colony);
        RecordingNotice notice{console};
        real.notice = &notice;
        params.breederPool[1] = {2, 3, makeName("Fast")};
        params.lifespanPool[1] = {32000, 32767, makeName("Long")};
        params.stage1End = 1;
        params.stage2End = 2;
        params.stage3End = 3;
        params.birthsLimit = c.limit;
        EXPECT_EQ(runColony(real), RunEnd::birthsLimit);
        EXPECT_EQ(state.births, c.limit);
        // Bacteria are stored from entry 1, so with a limit of 999 the last is entry 999 and entry
        // 1000 must be untouched.
        EXPECT_EQ(colony[static_cast<std::size_t>(c.limit) + 1].genome, 0)
            << "no entry past the limit is written";
        const std::vector<std::pair<std::string, int>> told{{c.told, 25}};
        EXPECT_EQ(notice.shown, told);
    }
}

TEST_F(RunLoop, F1ServicedMidTickSchedulesTheNextDoseFromThatTick) {
    for (Boundary at : {Boundary::afterEscCheck, Boundary::afterLevelStep, Boundary::afterUpdates,
                        Boundary::afterRunLog, Boundary::duringWait}) {
        SCOPED_TRACE(static_cast<int>(at));
        // Three bacteria, so that there are boundaries between updates.
        state = {};
        console.keys = {Key::other, Key::other, Key::other, Key::other, Key::esc};
        // Two presses in the same tick: one starts the regimen, the other stays in the list
        // because doses are still to come.
        console.f1 = {{3, at}, {3, Boundary::afterStatus}};
        params.breederPool[1] = {2, 3, makeName("Fast")};
        runColony(real);
        EXPECT_EQ(state.nextDoseTick, 3 + params.doseIntervalTicks);
        EXPECT_EQ(state.dosesGiven, 1);
        EXPECT_EQ(console.f1.size(), 1u) << "a press while the regimen runs is not taken";
        EXPECT_FALSE(console.trapArmed);
    }
}

TEST_F(RunLoop, F1BetweenUpdatesIsSeenByTheBacteriaUpdatedAfterIt) {
    // 600 bacteria that end division stage 1 this tick; with a kill level of 1 the first
    // dose lyses every one tested after it.
    for (int i = 1; i <= 600; ++i) {
        colony[i] = {1340, 2220, dividingMark, -20};
    }
    state.births = state.alive = 600;
    state.partnerIndex = 1;
    params.killLevelNormal = 1;
    // updateColony is called without runColony here, so the trap is armed by hand.
    setF1Trap(real, true);
    console.f1 = {{0, Boundary::betweenUpdates}};
    ASSERT_TRUE(updateColony(real));
    EXPECT_EQ(state.antibioticLevel, 1);
    EXPECT_EQ(state.nextDoseTick, params.doseIntervalTicks);
    const int lysed = census(colony, 600).antibioticDeaths;
    EXPECT_GT(lysed, 300);
    EXPECT_LT(lysed, 600) << "the press is serviced within the tick, not before it";
    // Entries are updated in rising order: the first was done before the press and lives, the last
    // came after it.
    EXPECT_EQ(colony[600].position, lysedPosition);
    EXPECT_EQ(colony[1].position, 1340);
}

// It says so in place of the F1 hint, beside the Esc hint, shows 0 alive and waits for Esc.
TEST_F(RunLoop, AColonyThatDiesOutRunsOnWithZeroAliveAndSaysSo) {
    params.lifespanPool[1] = {1, 2, makeName("Brief")};
    console.keys = {Key::other, Key::other, Key::other, Key::other, Key::esc};
    EXPECT_EQ(runColony(real), RunEnd::esc);
    EXPECT_EQ(state.tick, 4);
    EXPECT_EQ(state.alive, 0);
    const std::string bar = "\xB3";
    // The 0 seconds are those of tick 3, the last one drawn: 3 / 5 rounds down.
    EXPECT_EQ(console.text(50, 1, 80), "Extinct; <ESC> to end       " + bar + " Alive:     0 " +
                                           bar + " Antibiotic:     0 " + bar + " Seconds:     0 ");
    EXPECT_EQ(console.at(50, 1).pen, (Pen{15, 4}));
    EXPECT_EQ(console.at(50, 42).pen, (Pen{14, 4}));
    // The colony is dead by tick 2 and the ticks go on to 3, yet the word is handed to the console
    // once.
    EXPECT_EQ(console.prompts, (std::vector<std::string>{"Extinct"}));
    EXPECT_EQ(census(colony, state.births).naturalDeaths, 1);
}

// Sees the status line's prompt area at the end of every tick.
struct PromptWatch : TickObserver {
    const testing::RecordingConsole& console;
    std::vector<std::string> seen;
    explicit PromptWatch(const testing::RecordingConsole& c) : console(c) {}
    void tickEnded(const selva::Run&) override { seen.push_back(console.text(50, 1, 28)); }
};

// Each scripted F1 tick, in any order, is said until it comes, but not while a regimen's doses
// are still to come: a press then would be ignored, so the line says the regimen is on instead.
TEST_F(RunLoop, TheStatusLineSaysWhenTheScriptedRegimenComes) {
    const std::vector<std::int32_t> regimenAt = {12, 3};
    real.regimenAt = regimenAt;
    console.f1 = {{3, Boundary::afterLevelStep}, {12, Boundary::afterLevelStep}};
    params.doseCount = 2;
    // Doses fall at ticks 3 and 7. With the last one given at 7 the line goes on to the next
    // regimen, so the regimen is shown as on for ticks 3 to 6.
    params.doseIntervalTicks = 4;
    params.breederPool[1] = {32500, 32767, makeName("Never")};
    PromptWatch watch{console};
    real.observer = &watch;
    console.keys.assign(14, Key::other);
    console.keys.push_back(Key::esc);
    runColony(real);
    // Ticks 3 and 12 at five a second, rounded down to whole seconds.
    const std::string at0 = "F1 at 0 s; <ESC> to end     ";
    const std::string at2 = "F1 at 2 s; <ESC> to end     ";
    const std::string on = "Antibiotic on; <ESC> to end ";
    EXPECT_EQ(state.regimenStarts, (std::vector<std::int32_t>{3, 12}));
    const std::vector<std::string> expected = {at0, at0, at0, on,  on,  on, on,
                                               at2, at2, at2, at2, at2, on, on};
    EXPECT_EQ(watch.seen, expected);
}

using testing::MemoryFile;

TEST_F(RunLoop, WritesTheRunLogEveryIntervalFromTickZero) {
    MemoryFile out;
    real.log = &out.output;
    params.outputEnabled = 1;
    params.outputIntervalTicks = 5;
    console.keys.assign(11, Key::other);
    console.keys.push_back(Key::esc);
    runColony(real);
    const std::string log = out.text();
    EXPECT_EQ(log.find("\"Time\""), 0u);
    EXPECT_NE(log.find("\r\n0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n"), std::string::npos) << log;
    std::size_t lines = 0;
    // Steps over both characters of the line end found, or find would return the same one for
    // ever.
    for (std::size_t at = 0; (at = log.find("\r\n", at)) != std::string::npos; at += 2) {
        ++lines;
    }
    EXPECT_EQ(lines, 4u) << "the header and ticks 0, 5 and 10";
    // The first column is in seconds: tick 5 is 1 and tick 10 is 2.
    EXPECT_NE(log.find("\r\n1,"), std::string::npos);
    EXPECT_NE(log.find("\r\n2,"), std::string::npos);
}

TEST_F(RunLoop, AnEnabledLogWithNoIntervalWritesNothing) {
    MemoryFile out;
    real.log = &out.output;
    params.outputEnabled = 1;
    params.outputIntervalTicks = 0;
    console.keys = {Key::other, Key::esc};
    runColony(real);
    EXPECT_EQ(out.text(), "");
}

TEST(NumberField, IsRightAlignedInFivePlaces) {
    EXPECT_EQ(numberField(0), "    0");
    EXPECT_EQ(numberField(6400), " 6400");
    EXPECT_EQ(numberField(20000), "20000");
    EXPECT_EQ(numberField(-12), "  -12");
}

}  // namespace
}  // namespace selva
