#pragma once

#include "ui/forms/program.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The intro shown at start; its one button gives way to the main window.
FormDefinition introForm(Program& program);

}  // namespace selva
