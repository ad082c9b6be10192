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

constexpr int genomeCode(int motility, int lifespan, int breeder, int resistance) {
    return motility * 1000 + lifespan * 100 + breeder * 10 + resistance;
}

constexpr std::uint8_t bacteriumColour(int genome) {
    return isResistant(genome) ? 14 : 7;
}

}  // namespace selva
