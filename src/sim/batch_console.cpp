#include "sim/batch_console.hpp"

#include <algorithm>

namespace selva {

BatchConsole::BatchConsole(std::uint64_t seed, std::optional<std::int32_t> until,
                           std::vector<std::int32_t> regimenTicks, const std::atomic<bool>* stop)
    : seed_(seed), until_(until), regimenTicks_(std::move(regimenTicks)), stop_(stop) {
    std::sort(regimenTicks_.begin(), regimenTicks_.end());
}

Key BatchConsole::readKey(std::int32_t tick) {
    const bool stopped = stop_ != nullptr && stop_->load(std::memory_order_relaxed);
    return stopped || (until_ && tick == *until_) ? Key::esc : Key::none;
}

bool BatchConsole::takeF1(std::int32_t tick, Boundary at) {
    return at == Boundary::afterLevelStep &&
           std::binary_search(regimenTicks_.begin(), regimenTicks_.end(), tick);
}

}  // namespace selva
