#pragma once

#include <string_view>

#include "screen/canvas.hpp"

namespace selva {

// A one-line message with an empty title bar and an OK button, centred on the canvas.
void drawMessageBox(Canvas& canvas, std::string_view text);

}  // namespace selva
