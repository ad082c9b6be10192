#pragma once

#include "ui/forms/program.hpp"
#include "ui/forms/run_host.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The Repeat runs dialog, modal: how many runs (1 to 1,000; the count last asked for) and the base
// seed from which each run's seed comes. OK runs the current parameters that many times with no
// screen, under the progress form, where Esc stops them; then the summary shows what ended.
FormDefinition repeatForm(Program& program, RunHost& host);

}  // namespace selva
