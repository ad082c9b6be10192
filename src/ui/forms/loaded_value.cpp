/*
 * Decides when a field keeps its loaded value, and converts percentages to odds.
 */
#include "ui/forms/loaded_value.hpp"

namespace selva {

bool keepsLoaded(const ControlRef& field, std::int32_t loaded) {
    return !field.edited() && loaded >= 1;
}

std::int32_t oddsOf(double percent) {
    return 100 / static_cast<int>(percent);
}

}  // namespace selva
