#pragma once

#include <string>
#include <vector>

namespace selva {

// Puts param.dat and output.dat back from the browser's storage before the forms open them;
// why any entry was refused instead.
std::vector<std::string> restoreKeptFiles();

}  // namespace selva
