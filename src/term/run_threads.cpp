/*
 * Workers draw job numbers from one shared counter while the calling thread polls the watch.
 */
#include "term/run_threads.hpp"

#include <algorithm>
#include <thread>
#include <vector>

namespace selva {

void runOnThreads(std::size_t count, std::size_t threads,
                  const std::function<void(std::size_t job, const std::atomic<bool>& stop)>& job,
                  const std::function<bool(std::size_t ended, int waitMilliseconds)>& watch,
                  int waitMilliseconds) {
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> ended{0};
    std::vector<std::jthread> workers;
    // Three jobs on 8 threads start 3 workers; no jobs still start one, which finds nothing to do.
    for (std::size_t w = 0;
         w < std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1)); ++w) {
        workers.emplace_back([&] {
            for (std::size_t k = next++; k < count && !stop.load(); k = next++) {
                job(k, stop);
                ++ended;
            }
        });
    }
    while (ended.load() < count) {
        if (!watch(ended.load(), waitMilliseconds)) {
            stop = true;
            break;
        }
    }
    // Destroying a jthread joins it, so no worker outlives the locals it holds by reference.
    workers.clear();
}

}  // namespace selva
