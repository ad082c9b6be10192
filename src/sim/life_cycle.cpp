#include "sim/life_cycle.hpp"

#include <array>

#include "model/draws.hpp"
#include "sim/glyphs.hpp"
#include "sim/regimen.hpp"

namespace selva {

namespace {

constexpr std::uint8_t conjugationColour = 12;

struct Step {
    int row;
    int column;
};
constexpr std::array<Step, 8> directions{
    {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

Bacterium& current(Run& run) {
    return run.colony[run.state.currentIndex];
}

void draw(Run& run, int code, std::string_view glyph) {
    run.console.put(rowOf(code), columnOf(code), glyph, run.pen);
}

int motilityOdds(const Run& run, int genome) {
    return variantOf(run.params.motilityPool, motilityVariant(genome)).low;
}

void giveFreshTimers(Run& run, Bacterium& b) {
    const Parameters& p = run.params;
    b.divisionTick =
        run.state.tick + drawTicks(run.random, variantOf(p.breederPool, breederVariant(b.genome)));
    b.deathTick = run.state.tick +
                  drawTicks(run.random, variantOf(p.lifespanPool, lifespanVariant(b.genome)));
}

int inheritedDigit(Run& run, int parentDigit, int variants, int base) {
    return oneIn(run.random, run.params.mutationOdds) ? drawIndex(run.random, variants, base)
                                                      : parentDigit;
}

void maybeMove(Run& run, const Bacterium& b) {
    if (oneIn(run.random, motilityOdds(run, b.genome))) {
        moveBacterium(run);
    }
}

}  // namespace

void updateBacterium(Run& run) {
    RunState& s = run.state;
    const Parameters& p = run.params;
    Bacterium& b = current(run);
    run.pen = {bacteriumColour(b.genome), 0};

    const Bacterium& partner = run.colony[s.partnerIndex];
    if (partner.position == b.position && s.partnerIndex != s.currentIndex && b.position > 0 &&
        partner.position > 0 && b.deathTick >= 0 && oneIn(run.random, p.conjugationOdds)) {
        conjugate(run);
    }

    if (b.position == naturalDeathPosition || b.position == lysedPosition) {
        return;
    }
    if (b.position < 0) {
        const Pen own = run.pen;
        run.pen = {conjugationColour, 0};
        draw(run, -b.position, glyph::conjugating);
        run.pen = own;
        if (b.divisionTick == s.tick) {
            b.position = static_cast<std::int16_t>(-b.position);
            giveFreshTimers(run, b);
            moveBacterium(run);
        }
        return;
    }

    const std::int32_t tick = s.tick;
    if (b.deathTick == tick) {
        draw(run, b.position, glyph::naturalDeath);
        --s.alive;
        b.position = naturalDeathPosition;
    } else if (b.divisionTick == tick) {
        b.deathTick = dividingMark;
        draw(run, b.position, glyph::stage1);
        maybeMove(run, b);
    } else if (tick < b.divisionTick + p.stage1End) {
        maybeMove(run, b);
    } else if (tick == b.divisionTick + p.stage1End) {
        if (lysisTest(run, b.genome)) {
            draw(run, b.position, glyph::lysed);
            b.position = lysedPosition;
            --s.alive;
        } else {
            draw(run, b.position, glyph::stage2);
        }
    } else if (tick == b.divisionTick + p.stage2End) {
        draw(run, b.position, glyph::stage3);
    } else if (tick == b.divisionTick + p.stage3End) {
        divideBacterium(run);
    }
}

void moveBacterium(Run& run) {
    Bacterium& b = current(run);
    const Step step = directions[static_cast<std::size_t>(drawIndex(run.random, 8, 0))];
    draw(run, b.position, glyph::empty);
    int row = rowOf(b.position) + step.row;
    int column = columnOf(b.position) + step.column;
    // An edge bacterium stepping outward lands one cell inside instead.
    if (row == 0) {
        row = 2;
    }
    if (column == 0) {
        column = 2;
    }
    if (row > worldRows) {
        row = worldRows - 1;
    }
    if (column > worldColumns) {
        column = worldColumns - 1;
    }
    b.position = static_cast<std::int16_t>(positionCode(row, column));
    draw(run, b.position, b.deathTick == dividingMark ? glyph::stage1 : glyph::normal);
}

void divideBacterium(Run& run) {
    RunState& s = run.state;
    ++s.births;
    ++s.alive;
    Bacterium& parent = current(run);
    Bacterium& daughter = run.colony[s.births];

    giveFreshTimers(run, parent);
    run.pen = {bacteriumColour(parent.genome), 0};
    draw(run, parent.position, glyph::normal);

    const int g = parent.genome;
    const int motility = inheritedDigit(run, motilityVariant(g), 3, 1);
    const int breeder = inheritedDigit(run, breederVariant(g), 3, 1);
    const int lifespan = inheritedDigit(run, lifespanVariant(g), 3, 1);
    const int resistance = inheritedDigit(run, resistanceDigit(g), 2, 0);
    daughter.genome =
        static_cast<std::int16_t>(genomeCode(motility, lifespan, breeder, resistance));
    giveFreshTimers(run, daughter);

    // Above the parent; from the top row, below it.
    const int row = rowOf(parent.position) == 1 ? 2 : rowOf(parent.position) - 1;
    const int code = positionCode(row, columnOf(parent.position));
    run.pen = {bacteriumColour(daughter.genome), 0};
    draw(run, code, glyph::normal);
    daughter.position = static_cast<std::int16_t>(code);
}

void conjugate(Run& run) {
    RunState& s = run.state;
    Bacterium& a = current(run);
    Bacterium& b = run.colony[s.partnerIndex];
    a.position = static_cast<std::int16_t>(-a.position);
    b.position = static_cast<std::int16_t>(-b.position);
    a.divisionTick = s.tick + run.params.conjugationTicks;
    b.divisionTick = a.divisionTick;

    // Genes in the order of their draws: motility, breeder, lifespan, resistance.
    std::array<int, 4> mine{motilityVariant(a.genome), breederVariant(a.genome),
                            lifespanVariant(a.genome), resistanceDigit(a.genome)};
    std::array<int, 4> theirs{motilityVariant(b.genome), breederVariant(b.genome),
                              lifespanVariant(b.genome), resistanceDigit(b.genome)};
    for (std::size_t gene = 0; gene < 4; ++gene) {
        const int own = mine[gene];
        const int other = theirs[gene];
        switch (drawIndex(run.random, 4, 1)) {
            case 1:
                mine[gene] = own;
                theirs[gene] = own;
                break;
            case 2:
                mine[gene] = other;
                theirs[gene] = other;
                break;
            case 3:
                mine[gene] = other;
                theirs[gene] = own;
                break;
            default:
                mine[gene] = own;
                theirs[gene] = other;
                break;
        }
    }
    a.genome = static_cast<std::int16_t>(genomeCode(mine[0], mine[2], mine[1], mine[3]));
    b.genome = static_cast<std::int16_t>(genomeCode(theirs[0], theirs[2], theirs[1], theirs[3]));
}

}  // namespace selva
