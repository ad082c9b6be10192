#pragma once

#include <optional>

#include "term/raw_key.hpp"
#include "term/terminal_size.hpp"
#include "ui/toolkit/event.hpp"

namespace selva {

// A report at a cell of the terminal as a click on a screen of the given size centred in it;
// nothing outside that screen, or while the terminal is too small to show it.
std::optional<MouseClick> clickOn(TerminalSize screen, TerminalSize have, RawMouse report);

}  // namespace selva
