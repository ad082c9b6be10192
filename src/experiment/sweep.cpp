#include "experiment/sweep.hpp"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "experiment/sweep_run.hpp"

namespace selva {

namespace {

// Hands out runs and writes their rows in order. A run is handed out only while it is within
// a few runs of the oldest one not yet written, so the rows waiting stay few.
class RunQueue {
  public:
    RunQueue(const SweepPlan& plan, const SweepOptions& options, SweepFiles& files,
             std::atomic<bool>& stop, const SweepProgress& progress)
        : shard_(options.shard.value_or(Shard{})),
          total_(shard_.runsOf(plan.grid.runs())),
          window_(4 * static_cast<std::int64_t>(options.jobs)),
          files_(files),
          stop_(stop),
          progress_(progress),
          next_(files.runsDone),
          written_(files.runsDone) {}

    // The next run's place in the slice, or nothing when there is none to do.
    std::optional<std::int64_t> take() {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return next_ < written_ + window_ || stopped(); });
        if (stopped() || next_ >= total_) {
            return std::nullopt;
        }
        return next_++;
    }

    std::int64_t runOf(std::int64_t n) const { return shard_.run(n); }
    std::int64_t total() const { return total_; }

    void done(std::int64_t n, RunRows rows) {
        std::lock_guard lock(mutex_);
        // Whoever waits for room must see a stop too.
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
            error_ = std::current_exception();
            stop_ = true;
        }
    }

    std::int64_t finish() {
        if (error_) {
            std::rethrow_exception(error_);
        }
        return written_;
    }

  private:
    bool stopped() const { return stop_.load(); }

    Shard shard_;
    std::int64_t total_;
    std::int64_t window_;
    SweepFiles& files_;
    std::atomic<bool>& stop_;
    const SweepProgress& progress_;

    std::mutex mutex_;
    std::condition_variable room_;
    std::int64_t next_;
    std::int64_t written_;
    std::map<std::int64_t, RunRows> pending_;
    std::exception_ptr error_;
};

}  // namespace

std::int64_t runSweep(const SweepPlan& plan, const SweepOptions& options, SweepFiles& files,
                      std::atomic<bool>& stop, const SweepProgress& progress) {
    RunQueue queue(plan, options, files, stop, progress);
    progress(files.runsDone, queue.total());
    std::vector<std::jthread> workers;
    for (unsigned j = 0; j < std::max(1u, options.jobs); ++j) {
        workers.emplace_back([&] {
            while (const auto n = queue.take()) {
                RunRows rows = runOne(plan, queue.runOf(*n), stop);
                queue.done(*n, std::move(rows));
            }
        });
    }
    workers.clear();
    return queue.finish();
}

}  // namespace selva
