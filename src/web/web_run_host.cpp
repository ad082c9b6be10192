/*
 * Opens runs on the page and gives the page a replay link when each ends. The changed parameters
 * are listed before the console is made, while the run's state and the address are read only when
 * the console's callback runs.
 */
#include "web/web_run_host.hpp"

#include "web/page.hpp"
#include "web/page_address.hpp"
#include "web/run_link.hpp"
#include "web/web_console.hpp"

namespace selva {

RunScreen WebRunHost::openRun(std::span<const std::int32_t> lessonRegimen, int lessonPace) {
    const RunScript script = withLessonRegimen(script_, lessonRegimen);
    // A fresh page starts from the lesson's values, or the defaults, as the address says.
    Parameters baseline;
    Colony baselineColony = makeColony();
    if (program_.lesson) {
        baseline = program_.lesson->values.params;
        baselineColony[seedSlot] = program_.lesson->values.seed;
    } else {
        applyDefaults(baseline, baselineColony);
    }
    auto changed = changedParameters(baseline, baselineColony, program_.params, program_.colony);
    // The callback holds this host and its own copy of the list, so the host must outlive the
    // console. A link too long for the page goes out as empty text.
    auto ended = [this, changed = std::move(changed)](std::optional<std::int32_t> escTick) {
        page::runEnded(
            replayOptions(page::address(), runLink(program_.state, changed, escTick)).value_or(""));
    };
    auto console = std::make_unique<WebConsole>(script, ended);
    console->startAtPace(lessonPace);
    return {std::move(console), {}, script.regimenAt};
}

void WebRunHost::lessonInUse(const std::optional<std::string>& name) {
    page::setAddressPreset(name.value_or(""));
}

RunScript WebRunHost::script(std::span<const std::int32_t> lessonRegimen) const {
    return withLessonRegimen(script_, lessonRegimen);
}

}  // namespace selva
