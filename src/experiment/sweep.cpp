#include "experiment/sweep.hpp"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>

#include "experiment/sweep_run.hpp"
#include "process/worker_pool.hpp"

namespace selva {

namespace {

// Writes the runs' rows in order as they come. A run starts only once it is within a few runs
// of the oldest one not yet written, so the rows waiting stay few.
class RunQueue {
  public:
    RunQueue(const SweepPlan& plan, const SweepOptions& options, SweepFiles& files,
             std::atomic<bool>& stop, const SweepProgress& progress)
        : plan_(plan),
          shard_(options.shard.value_or(Shard{})),
          total_(shard_.runsOf(plan.grid.runs())),
          window_(4 * static_cast<std::int64_t>(options.jobs)),
          files_(files),
          stop_(stop),
          progress_(progress),
          written_(files.runsDone) {}

    std::int64_t total() const { return total_; }
    std::int64_t written() const { return written_; }

    // The run at place n of the slice, unless a stop comes first.
    void run(std::int64_t n) {
        if (!waitForRoom(n)) {
            return;
        }
        RunRows rows;
        try {
            rows = runOne(plan_, shard_.run(n), stop_);
        } catch (...) {
            stopAll();
            throw;
        }
        done(n, std::move(rows));
    }

  private:
    bool stopped() const { return stop_.load(); }

    bool waitForRoom(std::int64_t n) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return n < written_ + window_ || stopped(); });
        return !stopped();
    }

    // Whoever waits for room must see a stop too.
    void stopAll() {
        const std::lock_guard lock(mutex_);
        stop_ = true;
        room_.notify_all();
    }

    void done(std::int64_t n, RunRows rows) {
        const std::lock_guard lock(mutex_);
        room_.notify_all();
        if (stopped()) {
            return;
        }
        pending_.emplace(n, std::move(rows));
        try {
            for (auto first = pending_.begin(); first != pending_.end() && first->first == written_;
                 first = pending_.erase(first)) {
                // The series first: a run's row in runs.csv says that its series is whole.
                files_.series.write(first->second.series);
                files_.runs.write(first->second.runs);
                ++written_;
                progress_(written_, total_);
            }
        } catch (...) {
            stop_ = true;
            throw;
        }
    }

    const SweepPlan& plan_;
    Shard shard_;
    std::int64_t total_;
    std::int64_t window_;
    SweepFiles& files_;
    std::atomic<bool>& stop_;
    const SweepProgress& progress_;

    std::mutex mutex_;
    std::condition_variable room_;
    std::int64_t written_;
    std::map<std::int64_t, RunRows> pending_;
};

}  // namespace

std::int64_t runSweep(const SweepPlan& plan, const SweepOptions& options, SweepFiles& files,
                      std::atomic<bool>& stop, const SweepProgress& progress) {
    RunQueue queue(plan, options, files, stop, progress);
    const std::int64_t first = files.runsDone;
    progress(first, queue.total());
    runOnThreads(static_cast<std::size_t>(std::max<std::int64_t>(queue.total() - first, 0)),
                 std::max(1u, options.jobs), stop, [&](std::size_t k, const std::atomic<bool>&) {
                     queue.run(first + static_cast<std::int64_t>(k));
                 });
    return queue.written();
}

}  // namespace selva
