#pragma once

#include <array>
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
    bool runOnly = false;  // a run's own: param.dat does not keep it
};

// The regimen and timing values, in their listed order, which param.dat keeps too; a run
// wants each at least 1.
struct ScalarParameter {
    const char* name;
    std::int16_t Parameters::*field;
};
inline constexpr std::array<ScalarParameter, 13> scalarParameters{{
    {"peakLevel", &Parameters::peakLevel},
    {"killLevelNormal", &Parameters::killLevelNormal},
    {"killLevelResistant", &Parameters::killLevelResistant},
    {"riseTicks", &Parameters::riseTicks},
    {"fallTicks", &Parameters::fallTicks},
    {"doseIntervalTicks", &Parameters::doseIntervalTicks},
    {"doseCount", &Parameters::doseCount},
    {"stage1End", &Parameters::stage1End},
    {"stage2End", &Parameters::stage2End},
    {"stage3End", &Parameters::stage3End},
    {"conjugationTicks", &Parameters::conjugationTicks},
    {"conjugationOdds", &Parameters::conjugationOdds},
    {"mutationOdds", &Parameters::mutationOdds},
}};

// The public name of a scalar's field; nullptr for a field that is none of them.
constexpr const char* scalarName(std::int16_t Parameters::*field) {
    for (const ScalarParameter& parameter : scalarParameters) {
        if (parameter.field == field) {
            return parameter.name;
        }
    }
    return nullptr;
}

// A gene's three variants: a motility variant has its odds (low) only, the others a range.
struct PoolParameter {
    const char* name;
    GenePool Parameters::*pool;
    bool hasHigh;
};
inline constexpr std::array<PoolParameter, 3> poolParameters{{
    {"motilityPool", &Parameters::motilityPool, false},
    {"breederPool", &Parameters::breederPool, true},
    {"lifespanPool", &Parameters::lifespanPool, true},
}};

// The public name of a part ("low", "high" or "name") of variant 1 to 3: "breederPool.2.high".
std::string poolPartName(const PoolParameter& pool, int variant, std::string_view part);

// The seed's values, which live in colony entries 1 and seedSlot.
struct SeedParameter {
    const char* name;
    std::int16_t Bacterium::*field;
};
inline constexpr SeedParameter seedPositionParameter{"seedPosition", &Bacterium::position};
inline constexpr SeedParameter seedGenomeParameter{"seedGenome", &Bacterium::genome};

// Every public name, in the order the parameters are listed: the seed, the scalars, the
// pools, then the run's own.
const std::vector<ParameterName>& parameterNames();
const ParameterName* findParameterName(std::string_view name);

// Up to three public names closest to a mistyped one, nearest first.
std::vector<std::string> nearestParameterNames(std::string_view name);

// 'unknown parameter "NAME"', with the nearest names offered when there are any.
std::string unknownParameterMessage(std::string_view name);

// A value as text: a number, or a variant's name without its blank padding.
std::string parameterValue(const Parameters& parameters, const Colony& colony,
                           const ParameterName& name);

// A value read for one public name, ready to be set any number of times.
struct ParameterValue {
    std::size_t entry = 0;  // the name's place in parameterNames()
    std::int16_t number = 0;
    VariantName name{};
};

// Reads a value from its text (code page 437 for names) as setParameter would, without
// setting it; the message is setParameter's.
std::optional<std::string> parseParameterValue(std::string_view name, std::string_view value,
                                               ParameterValue& parsed);

// Sets a value read by parseParameterValue; the seed values go to colony entries 1 and
// seedSlot alike.
void assignParameter(Parameters& parameters, Colony& colony, const ParameterValue& value);

// Sets a value from its text (code page 437 for names); the seed values go to colony
// entries 1 and seedSlot alike. The message names the parameter, and a number's value too.
[[nodiscard]] std::optional<std::string> setParameter(Parameters& parameters, Colony& colony,
                                                      std::string_view name,
                                                      std::string_view value);

// "NAME=VALUE" split at its first '='; nothing when there is none or the name is empty.
std::optional<std::pair<std::string, std::string>> splitAssignment(std::string_view text);

}  // namespace selva
