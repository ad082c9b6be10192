/*
 * Drives a RunPace with key presses at made-up times and checks the pace, the prompt, the run's
 * clock and the wait it answers with. Times are plain arguments in seconds, so no test sleeps and
 * the expected figures can be worked out by hand. take() and hide() change how real time turns
 * into run time from the moment given, and clock() and waitMs() read the result, so calls go in
 * order of time.
 */
#include "run_keys/run_pace.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace selva {
namespace {

TEST(RunPace, PlusAndMinusStepThroughThePacesAndStopAtTheEnds) {
    struct Case {
        std::vector<Press> presses;
        // 0 stands for the top pace, shown as max; it is not a stop.
        int pace;
        std::string prompt;
    };
    const Case cases[] = {
        {{}, 1, ""},
        {{Press::faster}, 2, "<F1> a/biotic <ESC> end   2x"},
        {{Press::faster, Press::faster}, 5, "<F1> a/biotic <ESC> end   5x"},
        {std::vector<Press>(3, Press::faster), 20, "<F1> a/biotic <ESC> end  20x"},
        {std::vector<Press>(4, Press::faster), 50, "<F1> a/biotic <ESC> end  50x"},
        {std::vector<Press>(5, Press::faster), 100, "<F1> a/biotic <ESC> end 100x"},
        {std::vector<Press>(6, Press::faster), 0, "<F1> a/biotic <ESC> end  max"},
        {std::vector<Press>(9, Press::faster), 0, "<F1> a/biotic <ESC> end  max"},
        {{Press::slower}, 1, ""},
        {{Press::faster, Press::faster, Press::slower}, 2, "<F1> a/biotic <ESC> end   2x"},
    };
    for (const Case& c : cases) {
        RunPace pace;
        for (const Press press : c.presses) {
            // A press at either end changes nothing but is still taken, so it does not fall
            // through to the run.
            EXPECT_TRUE(pace.take(press, 0));
        }
        EXPECT_EQ(pace.pace(), c.pace);
        EXPECT_EQ(pace.prompt(), c.prompt);
        EXPECT_EQ(pace.prompt().size(), c.prompt.empty() ? 0u : 28u) << "the run's prompt width";
    }
}

// The run's words stand in for the F1 hint at every pace, the Esc hint and the pace beside them;
// a pause covers them with what acts while paused.
TEST(RunPace, TheRunsWordKeepsTheEscHintAndThePaceBesideIt) {
    for (const std::string word : {"Extinct", "F1 at 6400 s", "thirteen wide"}) {
        RunPace pace;
        // The pace starts at 1x and + is pressed after each check, so the object stays in step
        // with the list; the press after the last pace has no effect, which leaves max for the
        // pause check below.
        for (const int expected : RunPace::paces) {
            const std::string prompt = pace.prompt(word);
            if (expected != 1) {
                const std::string label = expected == 0 ? "max" : std::to_string(expected) + "x";
                EXPECT_EQ(prompt.size(), 28u) << word << " at " << label;
                // The 10 is the length of " <ESC> end". A word of 13 characters makes 23, and a
                // space with 100x fills the remaining 5 of the 28.
                EXPECT_EQ(prompt.substr(0, word.size() + 10), word + " <ESC> end") << label;
                EXPECT_EQ(prompt.substr(28 - label.size() - 1), " " + label) << word;
            } else {
                EXPECT_EQ(prompt, "") << "the run's own prompt stands at 1x";
            }
            pace.take(Press::faster, 0);
        }
        pace.take(Press::pause, 0);
        EXPECT_EQ(pace.prompt(word), "PAUSED: P +/- ESC work   max") << word;
    }
}

TEST(RunPace, PAndSpacePauseAndGoOnAndOtherKeysAreTheRuns) {
    RunPace pace;
    EXPECT_TRUE(pace.take(Press::pause, 0));
    EXPECT_TRUE(pace.paused());
    EXPECT_EQ(pace.prompt(), "PAUSED: P +/- ESC work    1x");
    EXPECT_TRUE(pace.take(Press::faster, 0)) << "the pace changes while paused";
    EXPECT_TRUE(pace.paused());
    EXPECT_EQ(pace.prompt(), "PAUSED: P +/- ESC work    2x");
    // From 2x the four presses go to 5x, 20x, 50x and 100x.
    for (int i = 0; i < 4; ++i) {
        pace.take(Press::faster, 0);
    }
    EXPECT_EQ(pace.prompt(), "PAUSED: P +/- ESC work  100x") << "the widest pace still fits";
    EXPECT_TRUE(pace.take(Press::space, 0));
    EXPECT_FALSE(pace.paused());
    for (const Press press : {Press::esc, Press::f1, Press::letterA, Press::enter, Press::other,
                              Press::resize, Press::none}) {
        // False leaves the key to the caller.
        EXPECT_FALSE(pace.take(press, 0));
    }
}

TEST(RunPace, TheRunsClockRunsAtThePaceStopsWhilePausedAndNeverGoesBack) {
    RunPace pace(100.0);
    EXPECT_DOUBLE_EQ(pace.clock(101.0), 1.0);
    // The clock stands at 1.0 here, and the next real second adds 2.
    pace.take(Press::faster, 101.0);  // 2x from here
    EXPECT_DOUBLE_EQ(pace.clock(102.0), 3.0);
    EXPECT_NEAR(pace.waitMs(3.2, 102.0), 100, 1) << "a tick's 0.2 s in half the time";
    pace.take(Press::pause, 102.0);
    EXPECT_DOUBLE_EQ(pace.clock(500.0), 3.0);
    EXPECT_EQ(pace.waitMs(3.2, 500.0), -1) << "paused: only a key ends the wait";
    pace.take(Press::pause, 500.0);
    EXPECT_DOUBLE_EQ(pace.clock(500.5), 4.0) << "the pause does not count";
    // 0, not a negative number, as -1 means a wait without a deadline.
    EXPECT_EQ(pace.waitMs(3.9, 500.5), 0) << "a deadline passed";
    pace.take(Press::slower, 500.5);
    EXPECT_DOUBLE_EQ(pace.clock(501.5), 5.0);
}

TEST(RunPace, AsFastAsTheScreenAllowsEveryReadingIsATickLater) {
    RunPace pace;
    for (int i = 0; i < 6; ++i) {
        pace.take(Press::faster, 0);
    }
    EXPECT_TRUE(pace.fastest());
    const double start = pace.clock(0);
    // At this pace a reading itself moves the clock on by at least one tick of 0.2 s; real time
    // stands at 0 throughout.
    EXPECT_GE(pace.clock(0), start + 0.2) << "so the run's pacing never waits";
    EXPECT_EQ(pace.waitMs(pace.clock(0) + 1, 0), 0);
    pace.take(Press::slower, 0);
    EXPECT_FALSE(pace.fastest());
    const double at100 = pace.clock(1);
    EXPECT_DOUBLE_EQ(pace.clock(2), at100 + 100) << "back to a real pace from where it stood";
}

TEST(RunPace, AHiddenRunWaitsAsIfPausedAndGoesOnWhereItStood) {
    struct Case {
        const char* what;
        int faster;  // presses of + first
        bool paused;
    };
    const Case cases[] = {{"at 1x", 0, false},
                          {"at 5x", 2, false},
                          {"as fast as it goes", 6, false},
                          {"paused", 0, true}};
    for (const Case& c : cases) {
        RunPace pace(10.0);
        for (int i = 0; i < c.faster; ++i) {
            pace.take(Press::faster, 10.0);
        }
        if (c.paused) {
            pace.take(Press::pause, 10.0);
        }
        // At the top pace this reading steps the clock too, so it must be the last one before
        // hiding.
        const double before = pace.clock(11.0);
        pace.hide(true, 11.0);
        EXPECT_DOUBLE_EQ(pace.clock(60.0), before) << c.what;
        EXPECT_DOUBLE_EQ(pace.clock(61.0), before) << c.what;
        EXPECT_EQ(pace.waitMs(before + 0.2, 61.0), -1) << c.what << ": only a key ends the wait";
        pace.hide(false, 70.0);
        EXPECT_EQ(pace.paused(), c.paused) << c.what << ": a pause outlasts the hiding";
        // hide(false) and the reading share the time 70.0, so at a fixed pace nothing is added;
        // only the top pace steps by its 0.2 s.
        const double step = !c.paused && c.faster == 6 ? 0.2 : 0.0;
        EXPECT_DOUBLE_EQ(pace.clock(70.0), before + step) << c.what;
        if (!c.paused && c.faster == 0) {
            EXPECT_DOUBLE_EQ(pace.clock(71.0), before + 1.0) << "the hidden time does not count";
        }
    }
}

}  // namespace
}  // namespace selva
