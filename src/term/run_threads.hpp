#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

namespace selva {

// Jobs 0 to count - 1 on that many threads (at least one), each thread taking the next job
// until none is left, while the calling thread calls the watch with the number ended and
// waitMilliseconds. Once the watch says stop, no job starts and the flag is raised for those
// under way; returns when every thread has ended. The first exception of a job or of the watch
// stops them the same way and is rethrown then.
void runOnThreads(std::size_t count, std::size_t threads,
                  const std::function<void(std::size_t job, const std::atomic<bool>& stop)>& job,
                  const std::function<bool(std::size_t ended, int waitMilliseconds)>& watch,
                  int waitMilliseconds);

}  // namespace selva
