#include "model/run_check.hpp"

#include <string_view>

namespace selva {

namespace {

std::string text(int value) {
    return std::to_string(value);
}

std::optional<std::string> atLeastOne(std::string_view name, int value) {
    if (value >= 1) {
        return std::nullopt;
    }
    return std::string(name) + " is " + text(value) + "; it must be at least 1";
}

std::optional<std::string> checkRange(std::string_view pool, const GenePool& variants) {
    for (int v = 1; v <= 3; ++v) {
        const GeneVariant& variant = variantOf(variants, v);
        const std::string name = std::string(pool) + " " + text(v);
        if (auto error = atLeastOne(name + " low", variant.low)) {
            return error;
        }
        if (variant.high <= variant.low) {
            return name + " high is " + text(variant.high) + "; it must be above low (" +
                   text(variant.low) + ")";
        }
    }
    return std::nullopt;
}

bool digitInRange(int digit) {
    return digit >= 1 && digit <= 3;
}

}  // namespace

std::optional<std::string> runPreconditionError(const Parameters& p, const Bacterium& seed) {
    for (int v = 1; v <= 3; ++v) {
        if (auto error =
                atLeastOne("motility " + text(v) + " odds", variantOf(p.motilityPool, v).low)) {
            return error;
        }
    }
    if (auto error = checkRange("breeder", p.breederPool)) {
        return error;
    }
    if (auto error = checkRange("lifespan", p.lifespanPool)) {
        return error;
    }
    const std::pair<std::string_view, int> values[] = {
        {"peak level", p.peakLevel},
        {"100% kill level (normal)", p.killLevelNormal},
        {"100% kill level (resistant)", p.killLevelResistant},
        {"rise time", p.riseTicks},
        {"fall time", p.fallTicks},
        {"dose interval", p.doseIntervalTicks},
        {"number of doses", p.doseCount},
        {"end of division stage 1", p.stage1End},
        {"end of division stage 2", p.stage2End},
        {"end of division stage 3", p.stage3End},
        {"conjugation time", p.conjugationTicks},
        {"conjugation odds", p.conjugationOdds},
        {"mutation odds", p.mutationOdds},
    };
    for (const auto& [name, value] : values) {
        if (auto error = atLeastOne(name, value)) {
            return error;
        }
    }
    if (p.stage2End <= p.stage1End || p.stage3End <= p.stage2End) {
        return "division stage ends " + text(p.stage1End) + ", " + text(p.stage2End) + ", " +
               text(p.stage3End) + " must increase";
    }
    const Genes genes = genesOf(seed.genome);
    if (seed.genome < 0 || !digitInRange(genes.motility) || !digitInRange(genes.lifespan) ||
        !digitInRange(genes.breeder) || genes.resistance > 1) {
        return "seed genome " + text(seed.genome) + " is not a valid genome code";
    }
    const int row = rowOf(seed.position);
    const int column = columnOf(seed.position);
    if (seed.position < 0 || row < 1 || row > worldRows || column < 1 || column > worldColumns) {
        return "seed position " + text(seed.position) + " is outside the world";
    }
    return std::nullopt;
}

}  // namespace selva
