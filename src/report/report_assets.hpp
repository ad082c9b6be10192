#pragma once

#include "report/report_page.hpp"

namespace selva {

// The report page's libraries, script, style and licences, built into the program.
PageAssets reportAssets();

}  // namespace selva
