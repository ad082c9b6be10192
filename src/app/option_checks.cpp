/*
 * Builds the CLI11 validators that check option text by trying the model's own parsers on it. A
 * validator answers with an empty string to accept and with a message to refuse. The parsed value
 * is dropped, so whoever takes the text parses it again.
 */
#include "app/option_checks.hpp"

#include <limits>

#include "model/parameter_names.hpp"
#include "model/whole_number.hpp"

namespace selva {

CLI::Validator wholeNumber(std::int64_t low, std::int64_t high) {
    const std::string limits = std::to_string(low) + " to " + std::to_string(high);
    return CLI::Validator(
        [low, high, limits](const std::string& text) {
            const auto value = parseWholeNumber<std::int64_t>(text);
            // The missing value is tested first, as there is then nothing to compare; both limits
            // are themselves accepted.
            if (!value || *value < low || *value > high) {
                return text + " is not a whole number from " + limits;
            }
            return std::string();
        },
        "");
}

CLI::Validator tickNumber() {
    return wholeNumber(0, std::numeric_limits<std::int32_t>::max());
}

CLI::Validator runNumber() {
    return CLI::Validator(
        [](const std::string& text) {
            // 0 parses but is refused, as runs are counted from 1.
            const auto value = parseWholeNumber<std::int32_t>(text);
            return value && *value >= 1 ? std::string()
                                        : text + " is not a run number, a whole number from 1";
        },
        "");
}

CLI::Validator assignmentText() {
    return CLI::Validator(
        [](const std::string& text) {
            return splitAssignment(text) ? std::string()
                                         : text + " is not NAME=VALUE (a public parameter name)";
        },
        "");
}

}  // namespace selva
