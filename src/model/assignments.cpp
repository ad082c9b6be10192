#include "model/assignments.hpp"

#include "model/parameter_names.hpp"
#include "model/run_check.hpp"

namespace selva {

std::optional<std::string> applyAssignments(Parameters& parameters, Colony& colony,
                                            const Assignments& assignments,
                                            std::string_view source) {
    for (const auto& [name, value] : assignments) {
        if (auto error = setParameter(parameters, colony, name, value)) {
            return error;
        }
    }
    const auto error = runPreconditionError(parameters, colony[1]);
    if (!error) {
        return std::nullopt;
    }
    // A combination is refused, not one value: every number set may have had a part in it.
    // Names never do, and they are code page 437, so they stay out of the message.
    std::string where(source);
    const char* separator = " with ";
    for (const auto& [name, value] : assignments) {
        if (!findParameterName(name)->isText) {
            where += separator;
            where += name;
            where += '=';
            where += value;
            separator = ", ";
        }
    }
    return where + ": " + *error;
}

}  // namespace selva
