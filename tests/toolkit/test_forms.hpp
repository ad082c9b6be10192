#pragma once

#include <string>
#include <vector>

#include "ui/toolkit/form_table.hpp"

namespace selva::testing {

// What the test forms' procedures did, in order: "Load Seed", "Click Command1".
using Log = std::vector<std::string>;

// Test-only forms shaped like the program's: a main window with a menu bar, a modal dialog
// with a frame, a modeless dialog with combo boxes, a double-bordered one with a check box and
// no cancel button, an intro with a bordered label; and, unlike the program's, a dialog with its
// controls on its first client row and a window with a menu bar and controls of its own.
FormDefinition mainForm(Log& log);
FormDefinition antibioticForm(Log& log);
FormDefinition seedForm(Log& log);
FormDefinition outputForm(Log& log);
FormDefinition introForm(Log& log);
FormDefinition findForm(Log& log);
FormDefinition toolsForm(Log& log);

std::vector<FormDefinition> allForms(Log& log);

}  // namespace selva::testing
