#include "web/web_run_host.hpp"

#include "web/web_console.hpp"

namespace selva {

RunScreen WebRunHost::openRun() {
    return {std::make_unique<WebConsole>(script_), {}};
}

}  // namespace selva
