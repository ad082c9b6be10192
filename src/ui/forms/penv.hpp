#pragma once

#include "ui/forms/program.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The Antibiotic dialog: the regimen's levels and dose count as stored, its times in whole
// seconds. Shown modally; OK stores only when every field passes, Cancel stores nothing.
FormDefinition penvForm(Program& program);

}  // namespace selva
