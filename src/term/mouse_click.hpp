#pragma once

#include <optional>

#include "term/raw_key.hpp"
#include "term/terminal_size.hpp"
#include "ui/toolkit/event.hpp"

namespace selva {

// A report at a cell of the terminal as a click on a screen of the given size centred in it;
// nothing outside that screen, or while the terminal is too small to show it. When the screen
// shown is the lower part of a taller one, hiddenAbove rows of it are not shown.
std::optional<MouseClick> clickOn(TerminalSize screen, TerminalSize have, RawMouse report,
                                  int hiddenAbove = 0);

}  // namespace selva
