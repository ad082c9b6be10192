#pragma once

#include "ui/forms/program.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The Genes dialog: names and times (in seconds) of the lifespan and breeder variants, names
// and move probabilities (in percent) of the motility variants. Shown modally; OK stores the
// three pools only when every field passes, Cancel stores nothing.
FormDefinition genesForm(Program& program);

}  // namespace selva
