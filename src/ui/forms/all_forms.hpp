#pragma once

#include "ui/forms/program.hpp"
#include "ui/forms/run_host.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

// Registers every form of the program with the desktop; none is shown yet.
void addProgramForms(Desktop& desktop, Program& program, RunHost& host);

}  // namespace selva
