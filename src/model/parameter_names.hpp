#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/colony.hpp"
#include "model/parameters.hpp"

namespace selva {

// A parameter's public name: the one used on the command line, in experiment files and in
// the CSV columns. Numbers are in stored units (ticks, odds); a name is a variant's name.
struct ParameterName {
    std::string name;
    bool isText = false;  // a variant's name, 0 to 20 code page 437 characters
    int low = 0;          // the numbers a value may take; the run check may refuse more
    int high = 0;
};

// Every public name, in the order the parameters are listed: the scalars, then the pools.
const std::vector<ParameterName>& parameterNames();
const ParameterName* findParameterName(std::string_view name);

// Up to three public names closest to a mistyped one, nearest first.
std::vector<std::string> nearestParameterNames(std::string_view name);

// 'unknown parameter "NAME"', with the nearest names offered when there are any.
std::string unknownParameterMessage(std::string_view name);

// A value as text: a number, or a variant's name without its blank padding.
std::string parameterValue(const Parameters& parameters, const Colony& colony,
                           const ParameterName& name);

// Sets a value from its text (code page 437 for names); the seed values go to colony
// entries 1 and seedSlot alike. The message names the parameter, and a number's value too.
std::optional<std::string> setParameter(Parameters& parameters, Colony& colony,
                                        std::string_view name, std::string_view value);

// "NAME=VALUE" split at its first '='; nothing when there is none or the name is empty.
std::optional<std::pair<std::string, std::string>> splitAssignment(std::string_view text);

}  // namespace selva
