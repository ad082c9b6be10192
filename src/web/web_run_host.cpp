#include "web/web_run_host.hpp"

#include "web/page.hpp"
#include "web/page_address.hpp"
#include "web/run_link.hpp"
#include "web/web_console.hpp"

namespace selva {

RunScreen WebRunHost::openRun(std::span<const std::int32_t> lessonRegimen, int lessonPace) {
    const RunScript script = withLessonRegimen(script_, lessonRegimen);
    auto ended = [this](std::optional<std::int32_t> escTick) {
        page::runEnded(replayOptions(page::address(), runLink(state_, escTick)));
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
