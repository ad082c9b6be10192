/*
 * Answers a run's Esc and F1 checks from a script fixed at construction, and reads the stop flag,
 * if one was given, afresh at each Esc check.
 */
#include "sim/batch_console.hpp"

namespace selva {

BatchConsole::BatchConsole(std::uint64_t seed, std::optional<std::int32_t> until,
                           std::vector<std::int32_t> regimenTicks, const std::atomic<bool>* stop)
    : script_{seed, until, std::move(regimenTicks)}, stop_(stop) {}

Key BatchConsole::readKey(std::int32_t tick) {
    // Relaxed order is enough, as only the flag's own value matters here.
    const bool stopped = stop_ != nullptr && stop_->load(std::memory_order_relaxed);
    return stopped || scriptedEsc(script_, tick) ? Key::esc : Key::none;
}

bool BatchConsole::takeF1(std::int32_t tick, Boundary at) {
    return scriptedF1(script_, tick, at);
}

}  // namespace selva
