/*
 * Turns a pace into its label and back, the way back by trying the steps' labels in turn.
 */
#include "model/pace_steps.hpp"

namespace selva {

std::string paceLabel(int pace) {
    return pace == 0 ? "max" : std::to_string(pace) + "x";
}

std::optional<int> paceOfLabel(std::string_view label) {
    for (const int pace : paceSteps) {
        if (label == paceLabel(pace)) {
            return pace;
        }
    }
    return std::nullopt;
}

}  // namespace selva
