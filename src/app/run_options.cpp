/*
 * Ties three command line options to the caller's RunScript. Parsing writes straight into that
 * script, so it has to outlive the parse, and the returned pointers let the caller set further
 * rules on the options.
 */
#include "app/run_options.hpp"

#include "app/option_checks.hpp"
#include "model/whole_number.hpp"

namespace selva {

namespace {

// Decimal digits only: a sign or a value beyond 64 bits is refused, never wrapped.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    return parseWholeNumber<std::uint64_t>(text);
}

}  // namespace

std::vector<CLI::Option*> addRunScriptOptions(CLI::App& app, RunScript& script) {
    // The check runs before the function that stores the seed. 18446744073709551616, one past the
    // largest value, is thus refused with a message; without the check an empty seed would be
    // stored, as if none had been asked for.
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
    // The comma splits one argument into several ticks, and each is checked by itself: 100,250
    // gives two.
    auto* regimenAt =
        app.add_option("--regimen-at", script.regimenAt, "Ticks at which F1 is pressed")
            ->delimiter(',')
            ->check(tickNumber())
            ->type_name("TICK,...");
    return {seed, until, regimenAt};
}

}  // namespace selva
