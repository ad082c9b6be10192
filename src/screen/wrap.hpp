#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selva {

// Breaks text into lines of at most width cells at blanks; a word longer than the width is cut.
// Character 13 (with or without a following 10) or a lone 10 starts a new line; a break at the
// very end adds no empty line.
std::vector<std::string> wrapText(std::string_view text, int width);

}  // namespace selva
