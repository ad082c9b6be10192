#pragma once

#include "ui/forms/program.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The Other parameters dialog: the conjugation time, the lengths of the three division stages
// (stored as the ticks at which each stage ends) and the conjugation and mutation odds, shown
// in seconds and percent.
FormDefinition otherForm(Program& program);

}  // namespace selva
