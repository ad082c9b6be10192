/*
 * Writes a run as address options. changedParameters lists the parameters whose values differ as
 * text from a baseline, and runLink encodes that list after the seed, then adds the F1 ticks and
 * the Esc tick.
 */
#include "web/run_link.hpp"

#include "model/parameter_names.hpp"
#include "model/parameter_text.hpp"

namespace selva {

namespace {

// As encodeURIComponent writes it, so that '=', '&' and '#' in a value stay its own.
std::string percentEncoded(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Unsigned, since a negative char would give an index outside digits; the byte C3 becomes
        // "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 15];
        }
    }
    return encoded;
}

// The seed's values read from entry 1, where parameterValue looks, as seedSlot holds them.
Colony seedOnly(const Colony& colony) {
    Colony seed = makeColony();
    seed[1] = colony[seedSlot];
    seed[seedSlot] = colony[seedSlot];
    return seed;
}

}  // namespace

std::vector<std::string> changedParameters(const Parameters& baseline, const Colony& baselineColony,
                                           const Parameters& used, const Colony& usedColony) {
    // All entries but 1 and seedSlot are fresh from makeColony on both sides, so a grown colony
    // adds no differences.
    const Colony before = seedOnly(baselineColony), after = seedOnly(usedColony);
    std::vector<std::string> changed;
    for (const ParameterName& name : parameterNames()) {
        if (name.runOnly) {
            continue;
        }
        const std::string value = parameterValue(used, after, name);
        if (value != parameterValue(baseline, before, name)) {
            changed.push_back(name.name + "=" + typedValue(name, value));
        }
    }
    return changed;
}

std::string runLink(const RunState& run, const std::vector<std::string>& changed,
                    std::optional<std::int32_t> escTick) {
    std::string link = "seed=" + std::to_string(run.seed);
    for (const std::string& assignment : changed) {
        link += "&set=" + percentEncoded(assignment);
    }
    for (std::size_t i = 0; i < run.regimenStarts.size(); ++i) {
        // The first tick brings the option's name and later ones a comma; with no ticks the option
        // is left out.
        link += (i == 0 ? "&regimen-at=" : ",") + std::to_string(run.regimenStarts[i]);
    }
    if (escTick) {
        link += "&until=" + std::to_string(*escTick);
    }
    return link;
}

}  // namespace selva
