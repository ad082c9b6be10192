/*
 * Threads claim job numbers from a shared counter while the calling thread polls the watch, then
 * joins them and rethrows the first failure. The caller's stop flag links both sides: whoever
 * raises it ends the claiming and the polling.
 */
#include "process/worker_pool.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace selva {

void runOnThreads(std::size_t count, std::size_t threads, std::atomic<bool>& stop,
                  const PoolJob& job, const PoolWatch& watch) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> ended{0};
    // The first error is rethrown once all have ended, so that no thread outlives the call.
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto fail = [&] {
        const std::lock_guard lock(failureMutex);
        if (!failure) {
            failure = std::current_exception();
        }
        stop = true;
    };
    std::vector<std::jthread> workers;
    // Eight threads asked for three jobs start three; with no jobs one still starts and ends at
    // once.
    for (std::size_t w = 0;
         w < std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1)); ++w) {
        workers.emplace_back([&] {
            for (std::size_t k = next++; k < count && !stop.load(); k = next++) {
                try {
                    job(k, stop);
                } catch (...) {
                    fail();
                }
                ++ended;
            }
        });
    }
    if (watch.look) {
        try {
            while (ended.load() < count && !stop.load()) {
                if (!watch.look(ended.load(), watch.waitMilliseconds)) {
                    stop = true;
                }
            }
        } catch (...) {
            fail();
        }
    }
    // Destroying a jthread joins it, so from here no worker uses the locals captured by reference,
    // and failure needs no lock.
    workers.clear();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace selva
