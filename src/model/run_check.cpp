/*
 * Tests a parameter set and its seed before a run and returns a message for the first rule broken,
 * changing nothing. Gene pools come first, then the scalars, the stage ends, and last the seed's
 * genome and position. Each helper returns nothing on success, so its caller hands on the first
 * message it gets.
 */
#include "model/run_check.hpp"

#include <string_view>

#include "model/parameter_names.hpp"

namespace selva {

namespace {

std::string text(int value) {
    return std::to_string(value);
}

// Every message reads "NAME is VALUE; it must ...", NAME a public name.
std::string refusal(std::string_view name, int value, std::string_view must) {
    return std::string(name) + " is " + text(value) + "; it must " + std::string(must);
}

std::optional<std::string> atLeastOne(std::string_view name, int value) {
    if (value >= 1) {
        return std::nullopt;
    }
    return refusal(name, value, "be at least 1");
}

// Strictly above: an equal value is refused, so with a low of 200 a high of 200 fails and 201
// passes.
std::optional<std::string> above(std::string_view name, int value, std::string_view lowName,
                                 int low) {
    if (value > low) {
        return std::nullopt;
    }
    return refusal(name, value, "be above " + std::string(lowName) + " (" + text(low) + ")");
}

// Goes variant by variant, low before high, so a high is compared with a low already known to be
// at least 1.
std::optional<std::string> checkPool(const Parameters& p, const PoolParameter& pool) {
    for (int v = 1; v <= 3; ++v) {
        const GeneVariant& variant = variantOf(p.*pool.pool, v);
        const std::string low = poolPartName(pool, v, "low");
        if (auto error = atLeastOne(low, variant.low)) {
            return error;
        }
        // The stored high of such a pool is not checked, whatever it holds; the defaults do not
        // set it either.
        if (!pool.hasHigh) {
            continue;
        }
        if (auto error = above(poolPartName(pool, v, "high"), variant.high, low, variant.low)) {
            return error;
        }
    }
    return std::nullopt;
}

// The fields named here must also be in scalarParameters: for any other, scalarName returns
// nullptr, which cannot be made into a string_view.
std::optional<std::string> checkStages(const Parameters& p) {
    constexpr std::int16_t Parameters::*ends[] = {&Parameters::stage1End, &Parameters::stage2End,
                                                  &Parameters::stage3End};
    // Starts at the second end, since the first has none before it; the scalar check has already
    // held it to at least 1. Ends of 20, 40 and 40 give "stage3End is 40; it must be above
    // stage2End (40)".
    for (std::size_t i = 1; i < std::size(ends); ++i) {
        if (auto error =
                above(scalarName(ends[i]), p.*ends[i], scalarName(ends[i - 1]), p.*ends[i - 1])) {
            return error;
        }
    }
    return std::nullopt;
}

// The range variantOf can index: it subtracts 1, so a digit of 0 or 4 would fall outside the three
// variants.
bool digitInRange(int digit) {
    return digit >= 1 && digit <= 3;
}

}  // namespace

std::optional<std::string> runPreconditionError(const Parameters& p, const Bacterium& seed) {
    for (const PoolParameter& pool : poolParameters) {
        if (auto error = checkPool(p, pool)) {
            return error;
        }
    }
    for (const ScalarParameter& s : scalarParameters) {
        if (auto error = atLeastOne(s.name, p.*s.field)) {
            return error;
        }
    }
    if (auto error = checkStages(p)) {
        return error;
    }
    const Genes genes = genesOf(seed.genome);
    if (seed.genome < 0 || !digitInRange(genes.motility) || !digitInRange(genes.lifespan) ||
        !digitInRange(genes.breeder) || genes.resistance > 1) {
        return refusal(seedGenomeParameter.name, seed.genome,
                       "be four digits: motility, lifespan and breeder 1 to 3, resistance 0 or 1");
    }
    const int row = rowOf(seed.position);
    const int column = columnOf(seed.position);
    // The sign is tested by itself, so a negative position is refused whatever row and column come
    // out of it.
    if (seed.position < 0 || row < 1 || row > worldRows || column < 1 || column > worldColumns) {
        return refusal(seedPositionParameter.name, seed.position,
                       "be 100 x row + column, row 1 to " + text(worldRows) + " and column 1 to " +
                           text(worldColumns));
    }
    return std::nullopt;
}

}  // namespace selva
