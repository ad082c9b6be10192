#pragma once

#include <string>
#include <vector>

#include "ui/toolkit/form_table.hpp"

namespace selva {

// Whatever keeps a form's table from holding together, one line each; empty when it does:
// the form on the screen, names and indexes unique, every control inside its container, tab
// orders unique among the controls that take the focus, at most one default and one cancel
// button, and each event procedure bound to a control that raises that event, with every button
// and menu command bound.
std::vector<std::string> checkForm(const FormDefinition& form);

}  // namespace selva
