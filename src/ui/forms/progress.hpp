#pragma once

#include <cstdint>

#include "ui/toolkit/form_table.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

// The form `Progress` of the repeated runs: how many have ended, as a count and a bar. It takes
// no keys: the procedure that shows it watches for Esc.
FormDefinition progressForm();

// Shows that ended of asked runs have ended.
void showProgress(Ui& ui, std::int64_t ended, std::int64_t asked);

}  // namespace selva
