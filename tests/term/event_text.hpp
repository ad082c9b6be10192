#pragma once

#include <string>

#include "ui/toolkit/event.hpp"

namespace selva {

// An event as a short line of text, for tests to read and print: "key ctrl S", "key character
// 130", "mouse 5,10 released", "resize".
std::string keyText(const KeyPress& key);
std::string clickText(const MouseClick& click);
std::string eventText(const Event& event);

}  // namespace selva
