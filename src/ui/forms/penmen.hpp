#pragma once

#include <string>

#include "ui/forms/program.hpp"
#include "ui/forms/run_host.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// The main window `penmen`: the key to the bug symbols and the menu bar. Its load step opens
// param.dat and output.dat (in the current directory) once for the whole program; a file that
// cannot be opened throws FileError.
FormDefinition penmenForm(Program& program, RunHost& host);

// The bytes Exit would write to param.dat now, with nothing written; before the main window
// has loaded, those of the values it will start from. A file that cannot be read throws FileError.
std::string exitBytes(const Program& program);

}  // namespace selva
