/*
 * Checks that runOnThreads gives the results a plain loop gives, and that an early stop ends the
 * jobs under way before it returns. The first test takes NoScreen's loop as the reference and
 * compares several thread counts with it. The other tests use small jobs that count themselves in
 * atomics and wait on flags, so that their outcome does not rest on timing. The stop comes from a
 * watch returning false, from the caller's flag or from an exception, and the counts are read
 * after the call has returned.
 */
#include "process/worker_pool.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "model/parameters.hpp"
#include "ui/forms/repeated_runs.hpp"
#include "ui/forms/run_host.hpp"

namespace selva {
namespace {

// What a list of repeated runs came to, in a form that compares whole.
std::vector<std::vector<std::int64_t>> ends(const std::vector<std::optional<RepeatedRun>>& runs) {
    std::vector<std::vector<std::int64_t>> out;
    for (const std::optional<RepeatedRun>& run : runs) {
        EXPECT_TRUE(run);
        const RunOutcome& o = run->outcome;
        // The order matters: the first test reads births as element 4, after number, seed, end and
        // tick. One common integer type lets whole lists of runs compare with ==.
        out.push_back({run->number, static_cast<std::int64_t>(run->seed),
                       static_cast<std::int64_t>(o.end), o.tick, o.births, o.alive, o.resistant,
                       o.naturalDeaths, o.antibioticDeaths, o.doses});
    }
    return out;
}

// The forms' own host, which runs them one after another.
class NoScreen final : public RunHost {
  public:
    RunScreen openRun(std::span<const std::int32_t>, int) override {
        return {nullptr, "no screen"};
    }
};

TEST(WorkerPool, GiveTheSameRunsInTheSameOrderAsOneAfterAnother) {
    Parameters params;
    Colony colony = makeColony();
    applyDefaults(params, colony);
    const RunScript script{std::nullopt, 900, {200}};
    constexpr std::size_t count = 12;
    // Takes the way of running as an argument, so both sides of the comparison share the same job.
    // The slots are sized beforehand: job k writes slot k alone, which needs no lock and puts the
    // results in order of number, not of finishing.
    const auto runs = [&](const std::function<void(const HeadlessJob&)>& runner) {
        std::vector<std::optional<RepeatedRun>> slots(count);
        runner([&](std::size_t k, const std::atomic<bool>& stop) {
            // Jobs count from 0 and runs from 1, so job 11 makes run 12. Nothing but that number
            // and the stop flag differs between calls.
            slots[k] =
                repeatRun(params, colony[1], script, 99, static_cast<std::int64_t>(k) + 1, stop);
        });
        return ends(slots);
    };
    NoScreen inOrder;
    const auto expected = runs([&](const HeadlessJob& job) {
        inOrder.runHeadless(count, job, [](std::size_t, int) { return true; });
    });
    // Guards the comparison itself: if the births all agreed, equal lists would say little about
    // whether threads disturb one another's runs.
    std::set<std::int64_t> births;
    for (const auto& run : expected) {
        births.insert(run[4]);
    }
    EXPECT_GT(births.size(), 1u) << "runs that differ";
    // One worker, two counts below the 12 jobs, of which 5 does not divide them evenly, and more
    // threads than jobs.
    for (const std::size_t threads : {1u, 2u, 5u, 32u}) {
        SCOPED_TRACE(threads);
        EXPECT_EQ(
            runs([&](const HeadlessJob& job) {
                std::atomic<bool> stop{false};
                runOnThreads(count, threads, stop, job, {[](std::size_t, int) { return true; }, 1});
            }),
            expected);
    }
}

TEST(WorkerPool, TheWatchSeesThemEndAndTheyHaveAllEndedOnReturn) {
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::vector<std::size_t> seen;
    std::atomic<bool> stop{false};
    // The jobs end only once the watch has looked, so it looks at least once on any machine.
    std::atomic<bool> looked{false};
    runOnThreads(20, 3, stop,
                 [&](std::size_t, const std::atomic<bool>&) {
                     while (!looked.load()) {
                         std::this_thread::yield();
                     }
                     ++done;
                 },
                 {[&](std::size_t ended, int wait) {
                      EXPECT_EQ(wait, 5);
                      const std::lock_guard lock(mutex);
                      seen.push_back(ended);
                      // Set after the count is noted, so no job can end before seen has its first
                      // entry.
                      looked = true;
                      std::this_thread::yield();
                      return true;
                  },
                  5});
    EXPECT_EQ(done.load(), 20u);
    ASSERT_FALSE(seen.empty());
    // Several looks may find the same count, as in 0, 0, 3, so equal neighbours are allowed. The
    // last look may come before the last jobs end, which is why the check below is for at most 20.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), 20u);
}

TEST(WorkerPool, AStopRaisesTheFlagOfTheJobsUnderWayAndStartsNoOther) {
    std::atomic<std::size_t> started{0};
    std::atomic<std::size_t> stoppedByFlag{0};
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    // The job's parameter stop hides the outer flag of that name, so the loop waits on the flag
    // the pool hands over. Nothing else ends the job: a flag never raised would hang the test.
    runOnThreads(50, 4, stop,
                 [&](std::size_t, const std::atomic<bool>& stop) {
                     ++started;
                     running = true;
                     while (!stop.load()) {
                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                     }
                     ++stoppedByFlag;
                 },
                 {[&](std::size_t, int) {
                      // Holds back the false until a job has started; otherwise the stop could
                      // come first and started could stay 0.
                      while (!running.load()) {
                          std::this_thread::sleep_for(std::chrono::milliseconds(1));
                      }
                      return false;
                  },
                  1});
    EXPECT_GE(started.load(), 1u);
    // A started job keeps its thread until the flag is up, so four threads can have begun four
    // jobs at most, and none may begin after that.
    EXPECT_LE(started.load(), 4u);
    EXPECT_EQ(stoppedByFlag.load(), started.load());
}

TEST(WorkerPool, WithNoWatchEveryJobRunsOnceOrTheCallersFlagStopsThem) {
    for (const std::size_t threads : {1u, 3u, 64u}) {
        SCOPED_TRACE(threads);
        // Atomics cannot be moved, so the vector gets its full size here, with counts of zero, and
        // never grows.
        std::vector<std::atomic<int>> runs(100);
        std::atomic<bool> stop{false};
        runOnThreads(runs.size(), threads, stop,
                     [&](std::size_t k, const std::atomic<bool>&) { ++runs[k]; });
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const auto& n) { return n == 1; }));
    }
    // Declared before the jthread, which joins when it is destroyed, so the flag and counters
    // outlive the thread that uses them.
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> started{0};
    std::atomic<std::size_t> stoppedByFlag{0};
    // Raised from another thread, as a termination signal raises it.
    std::jthread signal([&] {
        while (started.load() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stop = true;
    });
    runOnThreads(50, 4, stop, [&](std::size_t, const std::atomic<bool>& flag) {
        ++started;
        while (!flag.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++stoppedByFlag;
    });
    EXPECT_GE(started.load(), 1u);
    EXPECT_LE(started.load(), 4u);
    EXPECT_EQ(stoppedByFlag.load(), started.load());
}

// A job or a watch that throws must neither end the program from a thread nor leave runs going.
TEST(WorkerPool, AnErrorStopsTheRunsAndReachesTheCaller) {
    struct Case {
        const char* name;
        bool jobThrows;
        bool watched;
    };
    for (const Case& c : {Case{"a job", true, true}, Case{"an unwatched job", true, false},
                          Case{"the watch", false, true}}) {
        SCOPED_TRACE(c.name);
        std::atomic<std::size_t> started{0};
        const auto job = [&](std::size_t k, const std::atomic<bool>& stop) {
            ++started;
            if (c.jobThrows && k == 2) {
                throw std::runtime_error("job");
            }
            // Where a job throws, the others sleep once and end, so the pool is still working
            // through its 1000 jobs when the error comes. Where the watch throws, they go on until
            // the flag is raised, and a missing stop would hang the test.
            do {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } while (!c.jobThrows && !stop.load());
        };
        const auto watch = [&](std::size_t, int) -> bool {
            // Waits for a started job, so that the error finds work under way that has to be
            // stopped.
            if (!c.jobThrows && started.load() > 0) {
                throw std::runtime_error("watch");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        };
        std::atomic<bool> stop{false};
        EXPECT_THROW(
            runOnThreads(1000, 4, stop, job, c.watched ? PoolWatch{watch, 1} : PoolWatch{}),
            std::runtime_error);
        EXPECT_LT(started.load(), 1000u);
        EXPECT_TRUE(stop.load()) << "the caller's flag tells the stop";
    }
}

}  // namespace
}  // namespace selva
