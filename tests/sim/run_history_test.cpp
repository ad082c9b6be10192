#include "sim/run_history.hpp"

#include <sstream>

#include "memory_file.hpp"
#include "run_fixture.hpp"
#include "sim/run_colony.hpp"
#include "sim/run_log_reader.hpp"

namespace selva {
namespace {

struct Recorder : testing::RunFixture {
    Xoshiro256 generator{0};
    selva::Run real{params, colony, state, generator, console};
    HistoryRecorder recorder;

    std::vector<std::int32_t> ticks() {
        std::vector<std::int32_t> out;
        for (const RunSample& s : recorder.history().samples) {
            out.push_back(s.tick);
        }
        return out;
    }

    // Esc is read at the start of tick `escAt`.
    void runUntil(int escAt) {
        console.keys.assign(static_cast<std::size_t>(escAt), Key::other);
        console.keys.push_back(Key::esc);
        real.observer = &recorder;
        runColony(real);
        recorder.finish(real);
    }
};

TEST_F(Recorder, SamplesEveryFifthTickFromZeroThenTheEnd) {
    const std::pair<int, std::vector<std::int32_t>> cases[] = {
        {0, {0}},  // Esc before any tick: the seed alone, at tick 0
        // The end is the tick whose Esc check ended the run, as in a sweep's series.
        {1, {0, 1}},
        {12, {0, 5, 10, 12}},
        {16, {0, 5, 10, 15, 16}},
    };
    for (const auto& [escAt, expected] : cases) {
        SCOPED_TRACE(escAt);
        applyDefaults(params, colony);
        recorder = HistoryRecorder();
        runUntil(escAt);
        EXPECT_EQ(ticks(), expected);
    }
}

TEST_F(Recorder, TheFirstSampleIsTheLoneSeed) {
    runUntil(3);
    ASSERT_FALSE(recorder.history().samples.empty());
    EXPECT_EQ(recorder.history().samples[0], (RunSample{0, 1, 0, 0, 0, 0}));
}

TEST_F(Recorder, ARunToTheLastTickEndsOnIt) {
    // A seed that neither divides nor dies within the run.
    params.breederPool[1] = {32500, 32767, makeName("Never")};
    params.lifespanPool[1] = {32500, 32767, makeName("Forever")};
    real.observer = &recorder;
    EXPECT_EQ(runColony(real), RunEnd::lastTick);
    recorder.finish(real);
    const std::vector<RunSample>& samples = recorder.history().samples;
    ASSERT_EQ(samples.size(), std::size_t{lastTick / 5 + 1});
    EXPECT_EQ(samples.back().tick, lastTick);
}

TEST_F(Recorder, AnExtinctRunEndsOnTheTickThatLeftNobody) {
    params.lifespanPool[1] = {2, 3, makeName("Brief")};
    real.observer = &recorder;
    real.stopWhenExtinct = true;
    EXPECT_EQ(runColony(real), RunEnd::extinct);
    recorder.finish(real);
    EXPECT_EQ(ticks(), (std::vector<std::int32_t>{0, state.tick}));
    EXPECT_EQ(recorder.history().samples.back(), (RunSample{state.tick, 0, 0, 1, 0, 0}));
}

using testing::MemoryFile;

// A colony that grows and meets a regimen, logged every second and recorded at once: the
// recorder changes nothing in the run, and the log read back gives its samples.
TEST_F(Recorder, AgreesWithTheRunLogOfTheSameRun) {
    auto play = [&](HistoryRecorder* observer, MemoryFile& out) {
        colony = makeColony();
        applyDefaults(params, colony);
        state = RunState{};
        generator.seed(0);
        real.log = &out.output;
        real.observer = observer;
        params.outputEnabled = 1;
        params.outputIntervalTicks = 5;
        console.f1 = {{2500, Boundary::afterEscCheck}};
        console.keys.assign(3000, Key::other);
        console.keys.push_back(Key::esc);
        runColony(real);
    };
    MemoryFile plain;
    play(nullptr, plain);
    const RunState unrecorded = state;
    MemoryFile recorded;
    play(&recorder, recorded);
    recorder.finish(real);
    EXPECT_TRUE(recorded.text() == plain.text()) << "recording draws nothing";
    EXPECT_EQ(state.births, unrecorded.births);

    LineReader log(recorded.text(), runLogLineLimit);
    const RunLog read = readRunLog(log);
    ASSERT_EQ(read.runs, 1);
    std::vector<RunSample> samples = recorder.history().samples;
    ASSERT_EQ(samples.size(), 601u) << "ticks 0 to 2995 and the end at 3000";
    samples.pop_back();
    EXPECT_EQ(read.run.samples, samples);
    EXPECT_GT(samples[499].alive, 2) << "a colony to look at";
    EXPECT_EQ(samples[499].level, 0);
    EXPECT_GT(samples[500].level, 0) << "the regimen starts at tick 2500";
}

}  // namespace
}  // namespace selva
