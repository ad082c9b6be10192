/*
 * Plays one tick for entries of the colony: moving, dividing, conjugating, lysing and dying.
 * updateBacteria() runs a stretch through updateStretch(), which calls
 * LifeCycle::updateBacterium() for each entry and leaves in the run the pen and the index to go on
 * from. An entry's position also holds its state: positive on the grid, negated while conjugating,
 * or one of two marks once dead. All draws come from one generator, so their order, and the
 * conditions that skip a draw, are part of what a seed reproduces.
 */
#include "sim/life_cycle.hpp"

#include <array>
#include <typeinfo>

#include "model/draws.hpp"
#include "sim/glyphs.hpp"
#include "sim/regimen.hpp"

namespace selva {

namespace {

constexpr Pen conjugationPen{12, 0};

struct Step {
    int row;
    int column;
};
// Clockwise from straight up. drawDirection() picks by index, so another order would send the same
// draws elsewhere.
constexpr std::array<Step, 8> directions{
    {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

// Conjugation draws for the genes in this order.
constexpr std::array<int Genes::*, 4> genesInDrawOrder{&Genes::motility, &Genes::breeder,
                                                       &Genes::lifespan, &Genes::resistance};

constexpr Pen penOf(int genome) {
    return {bacteriumColour(genome), 0};
}

// The current colour, kept as the genome it comes from until something is drawn in it.
struct Colour {
    int genome;
    Pen pen() const { return penOf(genome); }
};

// The life cycle over a stretch of entries, with what stays fixed meanwhile read once: the
// tick, the partner, the division stages and the odds. Source is the run's generator, or the
// program's own generator called directly.
template <class Source>
class LifeCycle {
  public:
    LifeCycle(Run& run, Source& random)
        : run_(run),
          random_(random),
          colony_(run.colony.data()),
          console_(run.console),
          tick_(run.state.tick),
          partnerIndex_(run.state.partnerIndex),
          stage1End_(run.params.stage1End),
          stage2End_(run.params.stage2End),
          stage3End_(run.params.stage3End),
          conjugationOdds_(run.params.conjugationOdds),
          mutationOdds_(run.params.mutationOdds),
          motilityOdds_{Odds(run.params.motilityPool[0].low), Odds(run.params.motilityPool[1].low),
                        Odds(run.params.motilityPool[2].low)} {}

    // One tick of entry i; returns the current colour as the update leaves it.
    [[gnu::always_inline]] Colour updateBacterium(int i) {
        Bacterium& b = entry(i);
        // Taken before conjugate() can rewrite the genome, so the colour returned for that tick is
        // still the old one.
        const Colour colour{b.genome};

        Bacterium& partner = entry(partnerIndex_);
        // The draw stands last, so it is made only when two different entries share a cell and the
        // rest holds; moving it forward would shift every later draw.
        if (partner.position == b.position && partnerIndex_ != i && b.position > 0 &&
            partner.position > 0 && b.deathTick >= 0 && oneIn(random_, conjugationOdds_)) {
            conjugate(b, partner);
        }

        // The dead keep their entries and are passed over here, before the sign of the position is
        // read as conjugation.
        if (b.position == naturalDeathPosition || b.position == lysedPosition) {
            return colour;
        }
        if (b.position < 0) {
            conjugating(b, colour);
            return colour;
        }
        // Death is tested first, so it wins when both timers fall on the same tick.
        if (b.deathTick == tick_) {
            die(b, colour);
        } else if (b.divisionTick == tick_) {
            // The mark replaces the planned death tick, and moveBacterium() reads it to choose the
            // stage 1 glyph. giveFreshTimers() sets a real tick again when the division is
            // complete.
            b.deathTick = dividingMark;
            draw(b.position, glyph::stage1, colour.pen(), Occupant::living);
            maybeMove(b, colour);
        } else {
            // Negative until the division is due: at tick 50 with divisionTick 80 it is -30, so
            // the first branch serves both growth and stage 1. From stage1End on, the bacterium
            // stays where it is until it has divided.
            const std::int32_t sinceDivision = tick_ - b.divisionTick;
            if (sinceDivision < stage1End_) {
                maybeMove(b, colour);
            } else if (sinceDivision == stage1End_) {
                endStage1(b, colour);
            } else if (sinceDivision == stage2End_) {
                draw(b.position, glyph::stage3, colour.pen(), Occupant::living);
            } else if (sinceDivision == stage3End_) {
                return divideBacterium(b);
            }
        }
        return colour;
    }

  private:
    [[gnu::always_inline]] Bacterium& entry(int i) { return colony_[i]; }

    [[gnu::always_inline]] void draw(int code, std::string_view glyph, Pen pen, Occupant what) {
        console_.putCell(rowOf(code), columnOf(code), glyph, pen, what);
    }

    [[gnu::always_inline]] void maybeMove(Bacterium& b, Colour colour) {
        // Variants count from 1 and the odds from 0: variant 3 reads motilityOdds_[2].
        if (oneIn(random_,
                  motilityOdds_[static_cast<std::size_t>(motilityVariant(b.genome) - 1)])) {
            moveBacterium(b, colour);
        }
    }

    // Blanks the old cell, then draws in the new one. Rows and columns are turned back separately,
    // so a step up and left from (1, 1) ends at (2, 2).
    [[gnu::always_inline]] void moveBacterium(Bacterium& b, Colour colour) {
        const Step step = directions[static_cast<std::size_t>(drawDirection(random_))];
        const int from = b.position;
        int row = rowOf(from);
        int column = columnOf(from);
        console_.putCell(row, column, glyph::empty, colour.pen(), Occupant::none);
        row += step.row;
        column += step.column;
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
        console_.putCell(row, column, b.deathTick == dividingMark ? glyph::stage1 : glyph::normal,
                         colour.pen(), Occupant::living);
    }

    [[gnu::always_inline]] void conjugating(Bacterium& b, Colour colour) {
        draw(-b.position, glyph::conjugating, conjugationPen, Occupant::conjugating);
        if (b.divisionTick == tick_) {
            // The sign goes back first, because moveBacterium() reads the position as a cell. The
            // new timers already follow the exchanged genes.
            b.position = static_cast<std::int16_t>(-b.position);
            giveFreshTimers(b);
            moveBacterium(b, colour);
        }
    }

    [[gnu::always_inline]] void die(Bacterium& b, Colour colour) {
        // Drawn before the position is overwritten, since nothing else remembers the cell.
        draw(b.position, glyph::naturalDeath, colour.pen(), Occupant::naturalDeath);
        --run_.state.alive;
        b.position = naturalDeathPosition;
    }

    [[gnu::always_inline]] void endStage1(Bacterium& b, Colour colour) {
        // A bacterium that lyses leaves the living count here, and its later ticks end at the
        // check for the dead. One that survives goes on to stage 2.
        if (lysisTest(run_, random_, b.genome)) {
            draw(b.position, glyph::lysed, colour.pen(), Occupant::lysed);
            b.position = lysedPosition;
            --run_.state.alive;
        } else {
            draw(b.position, glyph::stage2, colour.pen(), Occupant::living);
        }
    }

    // Draws the division before the death, both counted from this tick and from pools chosen by
    // the genome, which must therefore be set already. At tick 100, draws of 30 and 70 give 130
    // and 170; the division at 130 then discards the death at 170.
    [[gnu::always_inline]] void giveFreshTimers(Bacterium& b) {
        const Parameters& p = run_.params;
        b.divisionTick =
            tick_ + drawTicks(random_, variantOf(p.breederPool, breederVariant(b.genome)));
        b.deathTick =
            tick_ + drawTicks(random_, variantOf(p.lifespanPool, lifespanVariant(b.genome)));
    }

    [[gnu::always_inline]] int inheritedDigit(int parentDigit, int variants, int base) {
        // A mutation draws among all the variants, so it may give the parent's digit again. The
        // second draw is made only on a mutation.
        return oneIn(random_, mutationOdds_) ? drawIndex(random_, variants, base) : parentDigit;
    }

    // Returns the daughter's colour, the current one afterwards.
    [[gnu::always_inline]] Colour divideBacterium(Bacterium& parent) {
        RunState& s = run_.state;
        ++s.births;
        ++s.alive;
        // The count of births is also the index of the newest entry: when it goes from 40 to 41,
        // the daughter is entry 41.
        Bacterium& daughter = entry(s.births);

        giveFreshTimers(parent);
        draw(parent.position, glyph::normal, penOf(parent.genome), Occupant::living);

        const int g = parent.genome;
        const int motility = inheritedDigit(motilityVariant(g), 3, 1);
        const int breeder = inheritedDigit(breederVariant(g), 3, 1);
        const int lifespan = inheritedDigit(lifespanVariant(g), 3, 1);
        const int resistance = inheritedDigit(resistanceDigit(g), 2, 0);
        daughter.genome = static_cast<std::int16_t>(genomeCode({.motility = motility,
                                                                .lifespan = lifespan,
                                                                .breeder = breeder,
                                                                .resistance = resistance}));
        giveFreshTimers(daughter);

        // Above the parent; from the top row, below it.
        const int row = rowOf(parent.position) == 1 ? 2 : rowOf(parent.position) - 1;
        const int code = positionCode(row, columnOf(parent.position));
        // The cell is not tested for another bacterium; entries may share one, and conjugation
        // depends on that.
        draw(code, glyph::normal, penOf(daughter.genome), Occupant::living);
        daughter.position = static_cast<std::int16_t>(code);
        return {daughter.genome};
    }

    // Negating the positions keeps the cell and marks both as conjugating, and divisionTick now
    // holds the tick at which they part. Until then updateBacterium() returns before it looks at
    // deathTick, so neither dies of age meanwhile.
    [[gnu::always_inline]] void conjugate(Bacterium& a, Bacterium& b) {
        a.position = static_cast<std::int16_t>(-a.position);
        b.position = static_cast<std::int16_t>(-b.position);
        a.divisionTick = tick_ + run_.params.conjugationTicks;
        b.divisionTick = a.divisionTick;

        Genes mine = genesOf(a.genome);
        Genes theirs = genesOf(b.genome);
        for (int Genes::*gene : genesInDrawOrder) {
            const int own = mine.*gene;
            const int other = theirs.*gene;
            // With 1 and 3 for a gene, the four cases leave the pair with 1 and 1, 3 and 3, 3 and
            // 1, or 1 and 3.
            switch (drawIndex(random_, 4, 1)) {
                case 1:
                    mine.*gene = own;
                    theirs.*gene = own;
                    break;
                case 2:
                    mine.*gene = other;
                    theirs.*gene = other;
                    break;
                case 3:
                    mine.*gene = other;
                    theirs.*gene = own;
                    break;
                default:
                    mine.*gene = own;
                    theirs.*gene = other;
                    break;
            }
        }
        a.genome = static_cast<std::int16_t>(genomeCode(mine));
        b.genome = static_cast<std::int16_t>(genomeCode(theirs));
    }

    Run& run_;
    Source& random_;
    // Points into the run's colony, whose storage must stay in place while this object is used.
    Bacterium* const colony_;
    Console& console_;
    const std::int32_t tick_;
    const std::int32_t partnerIndex_;
    const std::int32_t stage1End_;
    const std::int32_t stage2End_;
    const std::int32_t stage3End_;
    const Odds conjugationOdds_;
    const Odds mutationOdds_;
    const std::array<Odds, 3> motilityOdds_;
};

// Returns false when the births limit ended the stretch. For entries 1 to 10, a full pass leaves
// currentIndex at 11; reaching the limit in entry 6 leaves it at 6. An empty stretch returns true
// and changes nothing.
template <class Source>
bool updateStretch(Run& run, Source& random, int first, int last) {
    LifeCycle<Source> cycle(run, random);
    RunState& s = run.state;
    const int limit = run.params.birthsLimit;
    for (int i = first; i <= last; ++i) {
        const Colour colour = cycle.updateBacterium(i);
        // Checked after each entry, which adds one birth at most, so a stretch begun below the
        // limit cannot pass it.
        const bool limitReached = s.births >= limit;
        if (limitReached || i == last) {
            run.pen = colour.pen();
            s.currentIndex = limitReached ? i : last + 1;
            return !limitReached;
        }
    }
    return true;
}

}  // namespace

// Updates the entry at currentIndex alone; moving the index on and checking the births limit are
// left to the caller.
void updateBacterium(Run& run) {
    LifeCycle<RandomSource> cycle(run, run.random);
    run.pen = cycle.updateBacterium(run.state.currentIndex).pen();
}

bool updateBacteria(Run& run, int first, int last) {
    // The program's own generator, called directly and copied in for the stretch, so that its
    // state can stay in registers across the calls to the console.
    if (typeid(run.random) == typeid(Xoshiro256)) {
        // The exact type was compared, so the cast holds; a class derived from Xoshiro256 takes
        // the general path below.
        auto& own = static_cast<Xoshiro256&>(run.random);
        Xoshiro256 local = own;
        const bool going = updateStretch(run, local, first, last);
        // Without this the next stretch would repeat the same numbers. Until here run.random lags
        // behind, so draws within a stretch must use the source passed along, as lysisTest() does.
        own = local;
        return going;
    }
    return updateStretch(run, run.random, first, last);
}

}  // namespace selva
