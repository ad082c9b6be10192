#pragma once

#include "ui/forms/program.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The Seed dialog: the seed bacterium's cell and its genes, picked by name from the gene pools.
// Shown without waiting; OK stores the genome into colony entries 1 and seedSlot, then the
// position once the row and the column pass.
FormDefinition seedForm(Program& program);

}  // namespace selva
