#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace selva {

// The paces a run on a screen goes at, slowest first, as + and - step through them: how many
// times faster than the real clock the run's clock runs; 0 is as fast as the screen allows.
inline constexpr int paceSteps[] = {1, 2, 5, 20, 50, 100, 0};

// A pace as the status line shows it: "20x", "max".
std::string paceLabel(int pace);

// The pace of one of the steps' labels; none for any other text.
std::optional<int> paceOfLabel(std::string_view label);

}  // namespace selva
