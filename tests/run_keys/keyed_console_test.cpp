#include "run_keys/keyed_console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/colony.hpp"
#include "model/parameters.hpp"
#include "model/random.hpp"
#include "model/run_state.hpp"
#include "screen/canvas.hpp"
#include "sim/batch_console.hpp"
#include "sim/run.hpp"
#include "sim/run_colony.hpp"

namespace selva {
namespace {

constexpr std::uint64_t seed = 20260101;

// Presses that arrive together during the pacing wait of one tick, on a virtual clock.
class PressingConsole final : public KeyedConsole {
  public:
    PressingConsole(const RunState& state, std::int32_t tick, std::vector<Press> presses)
        : KeyedConsole(RunScript{seed, std::nullopt, {}}, 0),
          state_(state),
          tick_(tick),
          presses_(std::move(presses)) {}

    void waitForInput(double deadline) override {
        if (state_.tick == tick_ && !presses_.empty()) {
            waiting_.assign(presses_.begin(), presses_.end());
            presses_.clear();
            return;
        }
        now_ = std::max(now_, deadline);
    }

    std::optional<std::int32_t> endedAt() const { return escTick(); }

  private:
    std::optional<Press> nextPress() override {
        if (waiting_.empty()) {
            return std::nullopt;
        }
        const Press press = waiting_.front();
        waiting_.pop_front();
        return press;
    }
    double realNow() override { return now_; }
    void show() override {}

    const RunState& state_;
    std::int32_t tick_;
    std::vector<Press> presses_;
    std::deque<Press> waiting_;
    double now_ = 0;
};

struct Outcome {
    RunEnd end;
    RunState state;
};

Outcome keyedRun(std::int32_t tick, std::vector<Press> presses) {
    Parameters params;
    Colony colony = makeColony();
    applyDefaults(params, colony);
    RunState state;
    Xoshiro256 random;
    PressingConsole console(state, tick, std::move(presses));
    Run run{params, colony, state, random, console};
    const RunEnd end = runColony(run);
    EXPECT_EQ(console.endedAt(), state.tick) << "the tick the link names as the end";
    return {end, state};
}

Outcome batchRun(std::int32_t until, std::vector<std::int32_t> regimenAt) {
    Parameters params;
    Colony colony = makeColony();
    applyDefaults(params, colony);
    RunState state;
    Xoshiro256 random;
    BatchConsole console(seed, until, std::move(regimenAt));
    Run run{params, colony, state, random, console};
    return {runColony(run), state};
}

// F1 then Esc pressed in one tick: the F1 is taken at the next level step and the run ends at
// the Esc check after it, as batch replays it; Esc first ends the run before any F1 counts.
TEST(KeyedRun, F1ThenEscInOneTickStartsTheRegimenBeforeTheRunEnds) {
    struct Case {
        const char* name;
        std::vector<Press> presses;
        std::int32_t endTick;
        std::vector<std::int32_t> regimenStarts;
    };
    const Case cases[] = {
        {"F1 then Esc", {Press::f1, Press::esc}, 41, {40}},
        {"the letter a then Esc", {Press::letterA, Press::esc}, 41, {40}},
        {"Esc then F1", {Press::esc, Press::f1}, 40, {}},
    };
    for (const Case& c : cases) {
        const Outcome keyed = keyedRun(39, c.presses);
        EXPECT_EQ(keyed.end, RunEnd::esc) << c.name;
        EXPECT_EQ(keyed.state.tick, c.endTick) << c.name;
        EXPECT_EQ(keyed.state.regimenStarts, c.regimenStarts) << c.name;
        const Outcome batch = batchRun(keyed.state.tick, keyed.state.regimenStarts);
        EXPECT_EQ(batch.end, RunEnd::esc) << c.name;
        EXPECT_EQ(batch.state.tick, keyed.state.tick) << c.name;
        EXPECT_EQ(batch.state.births, keyed.state.births) << c.name;
        EXPECT_EQ(batch.state.alive, keyed.state.alive) << c.name;
        EXPECT_EQ(batch.state.antibioticLevel, keyed.state.antibioticLevel) << c.name;
        EXPECT_EQ(batch.state.dosesGiven, keyed.state.dosesGiven) << c.name;
        EXPECT_EQ(batch.state.regimenStarts, keyed.state.regimenStarts) << c.name;
    }
}

// A run started at a lesson's pace, on a virtual clock that moves by the pace's waits; the
// presses come at one tick, and each screen shown keeps the status line's prompt area.
class PacedConsole final : public KeyedConsole {
  public:
    PacedConsole(const RunState& state, std::int32_t tick, std::vector<Press> presses)
        : KeyedConsole(RunScript{seed, 60, {}}, 0),
          state_(state),
          tick_(tick),
          presses_(std::move(presses)) {}

    void waitForInput(double deadline) override {
        now_ += std::max(0, pace().waitMs(deadline, now_)) / 1000.0;
    }

    std::vector<std::string> prompts;  // the status line's first 28 columns, one a screen shown

  private:
    std::optional<Press> nextPress() override {
        if (state_.tick != tick_ || presses_.empty()) {
            return std::nullopt;
        }
        const Press press = presses_.front();
        presses_.erase(presses_.begin());
        return press;
    }
    double realNow() override { return now_; }
    void show() override {
        if (canvas().rows() == Canvas::runRows) {
            prompts.push_back(textLines(canvas()).back().substr(0, 28));
        }
    }

    const RunState& state_;
    std::int32_t tick_;
    std::vector<Press> presses_;
    double now_ = 0;
};

// The lesson's pace stands in the status line from the run's first screen, + and - step from
// it, and the run is the one it is at 1 x, draw for draw.
TEST(KeyedRun, ARunStartedAtALessonsPaceShowsItFromTheStartAndStepsFromThere) {
    struct Case {
        int pace;
        std::vector<Press> presses;  // at tick 30
        const char* first;           // the prompt area of the first screen with the bug-world
        const char* last;
    };
    const char* const atOne = "<F1> a/biotic; <ESC> to end ";
    const Case cases[] = {
        {1, {}, atOne, atOne},
        {20, {}, "<F1> a/biotic <ESC> end  20x", "<F1> a/biotic <ESC> end  20x"},
        {20, {Press::faster}, "<F1> a/biotic <ESC> end  20x", "<F1> a/biotic <ESC> end  50x"},
        {20,
         {Press::slower, Press::slower},
         "<F1> a/biotic <ESC> end  20x",
         "<F1> a/biotic <ESC> end   2x"},
        {0, {Press::slower}, "<F1> a/biotic <ESC> end  max", "<F1> a/biotic <ESC> end 100x"},
    };
    std::optional<std::vector<std::uint64_t>> atOnePace;  // tick, births, alive, the next draw
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pace);
        Parameters params;
        Colony colony = makeColony();
        applyDefaults(params, colony);
        RunState state;
        Xoshiro256 random;
        PacedConsole console(state, 30, c.presses);
        console.startAtPace(c.pace);
        selva::Run run{params, colony, state, random, console};
        EXPECT_EQ(runColony(run), RunEnd::esc);
        ASSERT_FALSE(console.prompts.empty());
        EXPECT_EQ(console.prompts.front(), c.first);
        EXPECT_EQ(console.prompts.back(), c.last);
        const std::vector<std::uint64_t> outcome = {
            static_cast<std::uint64_t>(state.tick), static_cast<std::uint64_t>(state.births),
            static_cast<std::uint64_t>(state.alive), random.next()};
        if (!atOnePace) {
            atOnePace = outcome;
        }
        EXPECT_EQ(outcome, *atOnePace);
    }
}

}  // namespace
}  // namespace selva
