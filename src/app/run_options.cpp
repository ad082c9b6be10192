/*
 * Adds to a CLI11 app the options that script a run, and the forms' --set. The seed and each --set
 * text are read twice by one function, first in the option's check, which turns a failure into a
 * parse error, then in the callback, which stores the result. Sharing parseSeed and
 * formsAssignment keeps the two readings in agreement.
 */
#include "app/run_options.hpp"

#include <variant>

#include "app/option_checks.hpp"
#include "model/parameter_text.hpp"
#include "model/whole_number.hpp"

namespace selva {

namespace {

// Decimal digits only: a sign or a value beyond 64 bits is refused, never wrapped.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    return parseWholeNumber<std::uint64_t>(text);
}

// The value NAME=VALUE sets, or why it sets none.
std::variant<ParameterValue, std::string> formsAssignment(const std::string& text) {
    auto assignment = splitAssignment(text);
    if (!assignment) {
        return text + " is not NAME=VALUE (a public parameter name)";
    }
    // Tested ahead of the value's parsing, so birthsLimit gets this message whatever its value.
    if (assignment->first == "birthsLimit") {
        return "birthsLimit is for batch, sweep and experiment files: the forms keep " +
               std::to_string(maxBirths) + " births";
    }
    // A list of one, because the conversion takes Assignments and changes them in place; name and
    // value below refer into this list and so see the converted text.
    Assignments one{*assignment};
    if (auto error = namesToCodePage437(one)) {
        return *error;
    }
    const auto& [name, value] = one.front();
    ParameterValue parsed;
    if (auto error = parseParameterValue(name, value, parsed)) {
        return *error;
    }
    return parsed;
}

}  // namespace

CLI::Option* addFormsSetOption(CLI::App& app, std::vector<ParameterValue>& set) {
    // allow_extra_args(false) gives each --set a single value; a vector option would otherwise
    // take the words after it as well.
    return app
        .add_option_function<std::vector<std::string>>(
            "--set",
            [&set](const std::vector<std::string>& texts) {
                for (const std::string& text : texts) {
                    // CLI11 runs the check before this callback, so the variant holds a value
                    // here; if it held a message, std::get would throw. A name given twice is
                    // stored twice, the later one last.
                    set.push_back(std::get<ParameterValue>(formsAssignment(text)));
                }
            },
            "Set a parameter by its public name, after --params or --preset (repeatable)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                const auto read = formsAssignment(text);
                return std::holds_alternative<std::string>(read) ? std::get<std::string>(read)
                                                                 : std::string();
            },
            ""))
        ->allow_extra_args(false)
        ->type_name("NAME=VALUE");
}

std::vector<CLI::Option*> addRunScriptOptions(CLI::App& app, RunScript& script) {
    auto* seed =
        app.add_option_function<std::string>(
               "--seed", [&script](const std::string& text) { script.seed = parseSeed(text); },
               "Seed of the run's generator, 0 to 18446744073709551615 (default: the clock)")
            ->check(CLI::Validator(
                [](const std::string& text) {
                    return parseSeed(text) ? std::string()
                                           : "not a 64-bit unsigned number: " + text;
                },
                ""))
            ->type_name("SEED");
    auto* until = app.add_option("--until", script.until,
                                 "End the run at the Esc check of this tick (0 to 2147483647)")
                      ->check(tickNumber())
                      ->type_name("TICK");
    // The comma splits the argument before the check runs, so 100,250 is checked as two ticks.
    auto* regimenAt =
        app.add_option("--regimen-at", script.regimenAt, "Ticks at which F1 is pressed")
            ->delimiter(',')
            ->check(tickNumber())
            ->type_name("TICK,...");
    return {seed, until, regimenAt};
}

}  // namespace selva
