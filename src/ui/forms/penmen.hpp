#pragma once

#include "ui/forms/program.hpp"
#include "ui/forms/run_host.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The main window `penmen`: the key to the bug symbols and the menu bar. Its load step opens
// param.dat and output.dat (in the current directory) once for the whole program; a file that
// cannot be opened throws FileError.
FormDefinition penmenForm(Program& program, RunHost& host);

}  // namespace selva
