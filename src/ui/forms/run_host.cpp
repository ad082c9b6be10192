/*
 * The defaults for a host that overrides nothing: a script of the lesson's ticks alone, and jobs
 * run one by one on the calling thread, their flag never raised.
 */
#include "ui/forms/run_host.hpp"

namespace selva {

RunScript RunHost::script(std::span<const std::int32_t> lessonRegimen) const {
    return withLessonRegimen({}, lessonRegimen);
}

void RunHost::runHeadless(std::size_t count, const HeadlessJob& job, const HeadlessWatch& watch) {
    const std::atomic<bool> stop{false};
    for (std::size_t k = 0; k < count; ++k) {
        job(k, stop);
        if (!watch(k + 1, 0)) {
            return;
        }
    }
}

void RunHost::lessonInUse(const std::optional<std::string>&) {}

}  // namespace selva
