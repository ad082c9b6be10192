#pragma once

#include <string>
#include <string_view>

namespace selva {

// Forms and controls are found by name ignoring case, as set-by-name requires.
bool sameName(std::string_view a, std::string_view b);
std::string nameKey(std::string_view name);

}  // namespace selva
