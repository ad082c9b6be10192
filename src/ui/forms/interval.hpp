#pragma once

#include "ui/forms/program.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The Output file dialog: switches the run log on or off and sets its interval in seconds.
// It has no cancel button and closes only through an OK whose interval is accepted.
FormDefinition intervalForm(Program& program);

}  // namespace selva
