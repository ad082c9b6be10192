#pragma once

#include <string>
#include <string_view>

namespace selva {

// ASCII letters only: names, menu captions and list items are code page 437, where a byte above
// 127 is no letter with a case.
char lowerCase(char c);
char upperCase(char c);

// Forms and controls are found by name ignoring case, as set-by-name requires.
bool sameName(std::string_view a, std::string_view b);
std::string nameKey(std::string_view name);

}  // namespace selva
