/*
 * Ties the public parameter names to the fields that hold their values, and reads, checks and sets
 * those values as text. One table, built on first use, pairs a name and its range with member
 * pointers; lookups, listings and suggestions all draw on it. Setting has two halves: parsing
 * finds the entry, checks the text and keeps the entry's index with the converted value, and
 * assigning writes through that index without checking again. So a ParameterValue must come from a
 * successful parse before it is assigned.
 */
#include "model/parameter_names.hpp"

#include <algorithm>
#include <array>

#include "model/nearest_names.hpp"
#include "model/shown_text.hpp"
#include "model/whole_number.hpp"

namespace selva {

namespace {

enum class Part { low, high, name };

// Where a public name's value lives: a scalar, a pool entry's part, or a seed field.
struct Entry {
    ParameterName name;
    // Every entry of the table sets exactly one of scalar, pool and seed; variant (0 to 2) and
    // part count only beside pool.
    std::int16_t Parameters::*scalar = nullptr;
    GenePool Parameters::*pool = nullptr;
    std::size_t variant = 0;
    Part part = Part::low;
    // The seed lives in two colony entries: setting one sets both, reading takes seedSlot.
    std::int16_t Bacterium::*seed = nullptr;
};

constexpr int int16Max = 32767;

// P and C may be const or not, so the same body serves reading and writing. Once seed and scalar
// are ruled out, pool must be set. A name entry belongs in nameIn: here it would yield the
// variant's low.
template <class P, class C>
auto& numberIn(const Entry& e, P& parameters, C& colony) {
    if (e.seed != nullptr) {
        return colony[seedSlot].*e.seed;
    }
    if (e.scalar != nullptr) {
        return parameters.*e.scalar;
    }
    auto& variant = (parameters.*e.pool)[e.variant];
    return e.part == Part::high ? variant.high : variant.low;
}

template <class P>
auto& nameIn(const Entry& e, P& parameters) {
    return (parameters.*e.pool)[e.variant].name;
}

Entry scalar(const ScalarParameter& parameter) {
    return {.name = {parameter.name, false, 1, int16Max}, .scalar = parameter.field};
}

Entry seedValue(const SeedParameter& parameter, int low, int high) {
    return {.name = {parameter.name, false, low, high}, .seed = parameter.field};
}

// Adds each variant's low, its high if the pool has one, then its name: nine entries with highs,
// six without.
void addPool(std::vector<Entry>& entries, const PoolParameter& pool) {
    for (std::size_t v = 0; v < 3; ++v) {
        // Indexes count from 0 and public names from 1: v = 1 in breederPool gives
        // "breederPool.2.low".
        const int variant = static_cast<int>(v) + 1;
        // A range needs room above its low: low stops one short of the largest high.
        entries.push_back({.name = {poolPartName(pool, variant, "low"), false, 1,
                                    pool.hasHigh ? int16Max - 1 : int16Max},
                           .pool = pool.pool,
                           .variant = v});
        if (pool.hasHigh) {
            // The mirror of low's bound: high starts at 2, one above the smallest low.
            entries.push_back({.name = {poolPartName(pool, variant, "high"), false, 2, int16Max},
                               .pool = pool.pool,
                               .variant = v,
                               .part = Part::high});
        }
        // For a name the bounds are lengths, so high is the 20 characters that VariantName holds.
        entries.push_back({.name = {poolPartName(pool, variant, "name"), true, 0,
                                    static_cast<int>(VariantName{}.size())},
                           .pool = pool.pool,
                           .variant = v,
                           .part = Part::name});
    }
}

const std::vector<Entry>& entries() {
    // Built once and never changed afterwards, so pointers to entries and the indexes kept in
    // ParameterValue stay valid.
    static const std::vector<Entry> table = [] {
        std::vector<Entry> e{
            seedValue(seedPositionParameter, positionCode(1, 1),
                      positionCode(worldRows, worldColumns)),
            seedValue(seedGenomeParameter, genomeCode(Genes{}),
                      genomeCode({.motility = 3, .lifespan = 3, .breeder = 3, .resistance = 1})),
        };
        for (const ScalarParameter& parameter : scalarParameters) {
            e.push_back(scalar(parameter));
        }
        for (const PoolParameter& pool : poolParameters) {
            addPool(e, pool);
        }
        // The colony table holds no more births than maxBirths.
        e.push_back({.name = {"birthsLimit", false, 1, maxBirths, true},
                     .scalar = &Parameters::birthsLimit});
        return e;
    }();
    return table;
}

const Entry* findEntry(std::string_view name) {
    const auto& table = entries();
    // The match is exact, case included; only the suggestions for an unknown name are looser.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const Entry& e) { return e.name.name == name; });
    return found == table.end() ? nullptr : &*found;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    out += shownText(text);
    out += '"';
    return out;
}

}  // namespace

std::string poolPartName(const PoolParameter& pool, int variant, std::string_view part) {
    return std::string(pool.name) + "." + std::to_string(variant) + "." + std::string(part);
}

const std::vector<ParameterName>& parameterNames() {
    static const std::vector<ParameterName> names = [] {
        std::vector<ParameterName> list;
        // Copied in table order, so that one index means the same name in both lists.
        for (const Entry& e : entries()) {
            list.push_back(e.name);
        }
        return list;
    }();
    return names;
}

const ParameterName* findParameterName(std::string_view name) {
    const Entry* entry = findEntry(name);
    return entry == nullptr ? nullptr : &entry->name;
}

// The limit never drops below three edits: a name of up to 11 characters gets 3, one of 18 gets 6.
std::vector<std::string> nearestParameterNames(std::string_view name) {
    static const std::vector<std::string> candidates = [] {
        std::vector<std::string> list;
        for (const ParameterName& n : parameterNames()) {
            list.push_back(n.name);
        }
        return list;
    }();
    // Far-off names are no help: keep those within a third of the name's length.
    return nearestNames(name, candidates, std::max<std::size_t>(3, name.size() / 3));
}

std::string unknownParameterMessage(std::string_view name) {
    return "unknown parameter " + quoted(shownName(name)) + didYouMean(nearestParameterNames(name));
}

std::string parameterValue(const Parameters& parameters, const Colony& colony,
                           const ParameterName& name) {
    // The search result is used without a null test, so name must be one from the table, as
    // findParameterName gives.
    const Entry& entry = *findEntry(name.name);
    if (entry.part == Part::name) {
        return std::string(trimmedName(nameIn(entry, parameters)));
    }
    return std::to_string(numberIn(entry, parameters, colony));
}

std::optional<std::string> parseParameterValue(std::string_view name, std::string_view value,
                                               ParameterValue& parsed) {
    const Entry* entry = findEntry(name);
    if (entry == nullptr) {
        return unknownParameterMessage(name);
    }
    // The index is stored before the value is checked, so parsed may be used only when no message
    // comes back.
    parsed.entry = static_cast<std::size_t>(entry - entries().data());
    const ParameterName& n = entry->name;
    if (entry->part == Part::name) {
        // The value is code page 437 here, so the messages leave it out.
        if (value.size() > static_cast<std::size_t>(n.high)) {
            return n.name + ": a variant's name has at most 20 characters, not " +
                   std::to_string(value.size());
        }
        // Where char is signed, a code page 437 byte such as 0x82 is negative and would count as
        // below 0x20 without the cast.
        const bool control = std::any_of(value.begin(), value.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        });
        if (control) {
            return n.name + ": a variant's name cannot hold control characters";
        }
        // An empty value passes too: it becomes 20 blanks, which parameterValue gives back as
        // empty text.
        parsed.name = makeName(value);
        return std::nullopt;
    }
    // Read as int, wider than the field, so that 40000 meets the range check instead of wrapping
    // in the cast below.
    const auto number = parseWholeNumber<int>(value);
    if (!number || *number < n.low || *number > n.high) {
        return n.name + "=" + std::string(value) + ": " + n.name + " must be a whole number from " +
               std::to_string(n.low) + " to " + std::to_string(n.high);
    }
    parsed.number = static_cast<std::int16_t>(*number);
    return std::nullopt;
}

void assignParameter(Parameters& parameters, Colony& colony, const ParameterValue& value) {
    const Entry& entry = entries()[value.entry];
    if (entry.part == Part::name) {
        nameIn(entry, parameters) = value.name;
        return;
    }
    numberIn(entry, parameters, colony) = value.number;
    if (entry.seed != nullptr) {
        // numberIn wrote the seedSlot entry; copying this one field keeps entry 1 equal and leaves
        // the other seed field alone.
        colony[1].*entry.seed = colony[seedSlot].*entry.seed;
    }
}

std::optional<std::string> setParameter(Parameters& parameters, Colony& colony,
                                        std::string_view name, std::string_view value) {
    ParameterValue parsed;
    // Returning here leaves parameters and colony untouched when the text is refused.
    if (auto error = parseParameterValue(name, value, parsed)) {
        return error;
    }
    assignParameter(parameters, colony, parsed);
    return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> splitAssignment(std::string_view text) {
    const auto at = text.find('=');
    // An '=' in front means an empty name and is refused, but the value may be empty or hold more:
    // "a=" gives "a" and "", "a=b=c" gives "a" and "b=c".
    if (at == std::string_view::npos || at == 0) {
        return std::nullopt;
    }
    return std::pair{std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

}  // namespace selva
