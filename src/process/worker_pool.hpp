#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace selva {

// One of many jobs, by its number from 0; a raised flag abandons it.
using PoolJob = std::function<void(std::size_t job, const std::atomic<bool>& stop)>;

// Called by the calling thread while the jobs go, with the number ended; it may wait that many
// milliseconds (for a key, say) and says whether the jobs go on. With none, the caller only
// waits for the jobs.
struct PoolWatch {
    std::function<bool(std::size_t ended, int waitMilliseconds)> look;
    int waitMilliseconds = 0;
};

// Jobs 0 to count - 1 on that many threads (at least one), each thread taking the next job in
// their order until none is left. Once the stop flag is raised (by the caller, a job, or the
// pool when the watch says stop), no job starts, and those under way see the flag; returns when
// every thread has ended. The first exception of a job or of the watch raises the flag the same
// way and is rethrown then.
void runOnThreads(std::size_t count, std::size_t threads, std::atomic<bool>& stop,
                  const PoolJob& job, const PoolWatch& watch = {});

}  // namespace selva
