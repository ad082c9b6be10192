#pragma once

#include <cstdint>
#include <vector>

namespace selva {

// Event ticks are 32-bit: a tick plus a span may pass 32767, and such an event simply never comes.
struct Bacterium {
    std::int16_t position = 0;
    std::int16_t genome = 0;
    std::int32_t deathTick = 0;
    std::int32_t divisionTick = 0;
};

inline constexpr int maxBirths = 20000;
inline constexpr int seedSlot = 20001;
inline constexpr int lastTick = 32000;
inline constexpr int ticksPerSecond = 5;
inline constexpr int worldRows = 49;
inline constexpr int worldColumns = 80;
inline constexpr int statusRow = 50;

inline constexpr std::int16_t naturalDeathPosition = 0;
inline constexpr std::int16_t lysedPosition = -10000;
inline constexpr std::int32_t dividingMark = -1;

// Entries 1 to seedSlot; entry 0 is never used.
using Colony = std::vector<Bacterium>;

inline Colony makeColony() {
    return Colony(seedSlot + 1);
}

// What a cell of the bug-world holds as the run last drew it. The colony forgets a dead
// bacterium's cell, and a bacterium leaving a cell blanks it even when another lives there.
enum class Occupant : std::uint8_t { none, living, conjugating, naturalDeath, lysed };

constexpr int positionCode(int row, int column) {
    return row * 100 + column;
}
constexpr int rowOf(int code) {
    return code / 100;
}
constexpr int columnOf(int code) {
    return code % 100;
}

constexpr int motilityVariant(int genome) {
    return genome / 1000;
}
constexpr int lifespanVariant(int genome) {
    return genome / 100 % 10;
}
constexpr int breederVariant(int genome) {
    return genome / 10 % 10;
}
constexpr bool isResistant(int genome) {
    return genome % 10 == 1;
}
constexpr int resistanceDigit(int genome) {
    return genome % 10;
}

// The four digits of a genome code, by name, so that no two can be swapped.
struct Genes {
    int motility = 1;
    int lifespan = 1;
    int breeder = 1;
    int resistance = 0;  // 1 for resistant
    friend bool operator==(const Genes&, const Genes&) = default;
};

constexpr int genomeCode(const Genes& genes) {
    return genes.motility * 1000 + genes.lifespan * 100 + genes.breeder * 10 + genes.resistance;
}
constexpr Genes genesOf(int genome) {
    return {.motility = motilityVariant(genome),
            .lifespan = lifespanVariant(genome),
            .breeder = breederVariant(genome),
            .resistance = resistanceDigit(genome)};
}

constexpr std::uint8_t bacteriumColour(int genome) {
    return isResistant(genome) ? 14 : 7;
}

}  // namespace selva
