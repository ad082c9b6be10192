#pragma once

#include <string>
#include <string_view>

#include "ui/toolkit/form_table.hpp"

namespace selva {

// A message box with one OK button as a form of its own: the text wrapped at blanks and broken
// at character 13, the title (if any) in the top border, centred on the screen.
FormDefinition messageBoxForm(const std::string& name, std::string_view text,
                              std::string_view title);

}  // namespace selva
