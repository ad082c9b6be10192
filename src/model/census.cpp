/*
 * Tallies a colony by walking bacteria 1 to births and sorting each by its position: above 0 it is
 * living and counted by its genome's digits, otherwise by the kind of death or as conjugating.
 * Living ones are first gathered per genome, then each distinct genome is decoded once and added
 * with its number.
 */
#include "model/census.hpp"

#include <cstdint>

namespace selva {

namespace {

// A digit outside 1 to 3 is counted under no variant; digit 1 goes to index 0.
void countVariant(std::array<int, 3>& counts, int variant, int n) {
    if (variant >= 1 && variant <= 3) {
        counts[static_cast<std::size_t>(variant - 1)] += n;
    }
}

// n living bacteria of one genome, not conjugating.
void countGenome(Census& counts, int genome, int n) {
    countVariant(counts.lifespan, lifespanVariant(genome), n);
    countVariant(counts.breeder, breederVariant(genome), n);
    countVariant(counts.motility, motilityVariant(genome), n);
    const int resistance = resistanceDigit(genome);
    counts.normal += resistance == 0 ? n : 0;
    counts.resistant += resistance == 1 ? n : 0;
}

// The genomes with a motility digit of 1 to 3, which are all that a run makes: they are
// counted by genome first, and their digits read once per distinct genome.
constexpr int firstKeyed = 1000;
constexpr int keyedGenomes = 3000;

}  // namespace

Census census(const Colony& colony, int births) {
    Census counts;
    std::array<std::uint16_t, keyedGenomes> byGenome{};  // births never exceed 20000
    std::array<std::int16_t, keyedGenomes> seen;
    int distinct = 0;
    for (int i = 1; i <= births; ++i) {
        const Bacterium& b = colony[static_cast<std::size_t>(i)];
        if (b.position > 0) {
            const int key = b.genome - firstKeyed;
            if (key >= 0 && key < keyedGenomes) {
                // True only at a genome's first sighting, so seen lists it once. Three bacteria of
                // genome 2110 raise key 1110 to 3 and lead to one countGenome call with n = 3.
                if (byGenome[static_cast<std::size_t>(key)]++ == 0) {
                    seen[static_cast<std::size_t>(distinct++)] = b.genome;
                }
            } else {
                countGenome(counts, b.genome, 1);
            }
        } else if (b.position == naturalDeathPosition) {
            ++counts.naturalDeaths;
        } else if (b.position == lysedPosition) {
            ++counts.antibioticDeaths;
        } else {
            ++counts.conjugating;
        }
    }
    // Only the first distinct entries of seen were ever set; the rest must not be read.
    for (int k = 0; k < distinct; ++k) {
        const int genome = seen[static_cast<std::size_t>(k)];
        countGenome(counts, genome, byGenome[static_cast<std::size_t>(genome - firstKeyed)]);
    }
    return counts;
}

bool resistantMajority(const Colony& colony, int births, int alive) {
    int resistant = 0;
    for (int i = 1; i <= births; ++i) {
        const Bacterium& b = colony[static_cast<std::size_t>(i)];
        resistant += b.position > 0 && resistanceDigit(b.genome) == 1 ? 1 : 0;
    }
    // A tie is no majority: with alive 10, 5 resistant give 10 > 10, which is false, and 6 give
    // true. Doubling avoids the rounding of alive / 2.
    return 2 * resistant > alive;
}

}  // namespace selva
