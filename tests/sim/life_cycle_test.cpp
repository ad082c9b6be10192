/*
 * Exercises one call of updateBacterium at a time. A test places a bacterium, which also makes it
 * the current one, scripts the random draws, runs the update and compares timers, genome, counts
 * and screen cells. The script must follow the order in which the update draws; where a test
 * checks that no draws are left, a skipped draw fails it. Positions read as row times 100 plus
 * column, with zero for a natural death, a negative value for a conjugation and lysedPosition for
 * a death by antibiotic.
 */
#include "sim/life_cycle.hpp"

#include "run_fixture.hpp"
#include "sim/glyphs.hpp"

namespace selva {
namespace {

using testing::almostOne;
using testing::drawFor;

// Timers are absolute ticks, so at tick 100 a deathTick of 100 is due now, and for a dividing
// bacterium a divisionTick of 80 means that the division began 20 ticks ago.
struct LifeCycle : testing::RunFixture {
    LifeCycle() {
        state.tick = 100;
        state.alive = 1;
        state.partnerIndex = 1;  // itself: no conjugation test, no draw
    }
};

TEST_F(LifeCycle, AMoveOutOfTheWorldLandsOneCellInside) {
    struct Case {
        int row, column, direction, toRow, toColumn;
    };
    // Directions run clockwise from 0, which is up, to 7, up and left. From row 1, direction 0
    // would reach row 0, so the bacterium lands on row 2. In a corner both coordinates turn back:
    // from 49,1 direction 5 aims at 50,0 and ends at 48,2. The moves from 13,40 and 20,20 stay
    // inside and are not altered.
    const Case cases[] = {
        {1, 40, 0, 2, 40},   {5, 80, 2, 5, 79},   {49, 1, 5, 48, 2},   {1, 1, 7, 2, 2},
        {49, 80, 3, 48, 79}, {13, 40, 1, 12, 41}, {20, 20, 6, 20, 19}, {1, 80, 1, 2, 79},
    };
    params.motilityPool[1].low = 1;  // every tick of normal life moves
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.row << "," << c.column << " d" << c.direction);
        const int from = positionCode(c.row, c.column);
        Bacterium& b = place(1, {static_cast<std::int16_t>(from), 2220, 500, 400});
        draws.script({almostOne, drawFor(c.direction, 8, 0)});
        updateBacterium(run);
        EXPECT_EQ(b.position, positionCode(c.toRow, c.toColumn));
        EXPECT_EQ(console.at(c.toRow, c.toColumn).code, 'o');
        if (from != b.position) {
            EXPECT_EQ(console.at(c.row, c.column).code, ' ');
        }
        EXPECT_EQ(draws.left(), 0u);
    }
}

TEST_F(LifeCycle, EachStageOfLifeHasItsOwnEventAndDraws) {
    struct Case {
        const char* what;
        // While a bacterium divides, deathTick holds dividingMark and divisionTick keeps the tick
        // the division began. The stages start 0, 20 and 40 ticks later, hence the values 100, 80
        // and 60 in the cases.
        std::int32_t deathTick, divisionTick;
        // The draws differ by stage: one for motility until stage 1 is over, one for the lysis
        // test as stage 2 begins, and none after that or on death.
        std::vector<double> draws;
        std::int16_t position;
        std::int32_t deathTickAfter;
        char glyph;
        int alive;
    };
    // Tick 100; motility 2 moves with odds 4, so a draw of 0.9 does not move.
    const Case cases[] = {
        {"death and division on the same tick: dies", 100, 100, {}, 0, 100, '*', 0},
        {"normal life, no move", 500, 300, {0.9}, 1340, 500, ' ', 1},
        {"stage 1 begins", 500, 100, {0.9}, 1340, dividingMark, '0', 1},
        {"inside stage 1", dividingMark, 90, {0.9}, 1340, dividingMark, ' ', 1},
        {"stage 2 begins at level 0", dividingMark, 80, {0.0}, 1340, dividingMark, '\xE9', 1},
        {"inside stage 2", dividingMark, 70, {}, 1340, dividingMark, ' ', 1},
        {"stage 3 begins", dividingMark, 60, {}, 1340, dividingMark, '8', 1},
        {"inside stage 3", dividingMark, 50, {}, 1340, dividingMark, ' ', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the screen emptied first, a blank in the cell shows that this update drew nothing
        // there.
        console.cells.clear();
        Bacterium& b = place(1, {1340, 2220, c.deathTick, c.divisionTick});
        draws.script(c.draws);
        updateBacterium(run);
        EXPECT_EQ(b.position, c.position);
        EXPECT_EQ(b.deathTick, c.deathTickAfter);
        EXPECT_EQ(console.at(13, 40).code, c.glyph);
        EXPECT_EQ(state.alive, c.alive);
        EXPECT_EQ(draws.left(), 0u);
        state.alive = 1;
    }
}

TEST_F(LifeCycle, TheLysisTestAtTheEndOfStage1) {
    state.antibioticLevel = 4500;
    struct Case {
        std::int16_t genome;
        double draw;
        bool lysed;
    };
    // At level 4500 genome 2220 has a chance of 0.5 and the resistant 2221 a chance of 0.225. A
    // draw equal to the chance survives, so each pair of cases straddles the limit.
    const Case cases[] = {
        {2220, 0.4999, true}, {2220, 0.5, false}, {2221, 0.2249, true}, {2221, 0.225, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.genome << " " << c.draw);
        Bacterium& b = place(1, {1340, c.genome, dividingMark, 80});
        draws.script({c.draw});
        state.alive = 1;
        updateBacterium(run);
        EXPECT_EQ(b.position, c.lysed ? lysedPosition : 1340);
        EXPECT_EQ(state.alive, c.lysed ? 0 : 1);
        EXPECT_EQ(console.at(13, 40).code, c.lysed ? '\xEE' : '\xE9');
        EXPECT_EQ(console.at(13, 40).pen.fg, bacteriumColour(c.genome));
    }
}

TEST_F(LifeCycle, ADivisionRenewsTheParentAndPlacesTheDaughterAbove) {
    state.births = 5;
    state.alive = 5;
    Bacterium& parent = place(3, {1340, 2221, dividingMark, 40});
    state.births = 5;
    params.mutationOdds = 2;
    // The order matters: the parent's new timers come first, then the genes, then the daughter's
    // timers. With odds of 2 a draw of 0.9 keeps a gene and 0.1 mutates it, which takes one more
    // draw for the variant. New timers count from the current tick, so 230 becomes 330.
    draws.script({
        drawFor(230, 101, 200), drawFor(450, 201, 400),  // parent: division, then lifespan
        0.9, 0.9, 0.9,                                   // motility, breeder, lifespan kept
        0.1, 0.0,                                        // resistance mutates to 0
        drawFor(250, 101, 200), drawFor(500, 201, 400),  // daughter's timers
    });
    updateBacterium(run);

    EXPECT_EQ(state.births, 6);
    EXPECT_EQ(state.alive, 6);
    EXPECT_EQ(parent.genome, 2221);
    EXPECT_EQ(parent.divisionTick, 330);
    EXPECT_EQ(parent.deathTick, 550);
    // The daughter takes the slot after the last birth, 6, wherever the parent sits.
    const Bacterium& daughter = colony[6];
    EXPECT_EQ(daughter.genome, 2220);
    EXPECT_EQ(daughter.position, 1240);
    EXPECT_EQ(daughter.divisionTick, 350);
    EXPECT_EQ(daughter.deathTick, 600);
    EXPECT_EQ(console.at(13, 40).code, 'o');
    EXPECT_EQ(console.at(13, 40).pen.fg, 14) << "the resistant parent stays yellow";
    EXPECT_EQ(console.at(12, 40).code, 'o');
    EXPECT_EQ(console.at(12, 40).pen.fg, 7) << "the mutated daughter is white";
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(LifeCycle, MutatedGenesDrawTheirVariantsInMotilityBreederLifespanResistanceOrder) {
    Bacterium& parent = place(1, {140, 2220, dividingMark, 40});
    params.mutationOdds = 1;
    draws.script({0.0, 0.0,               // parent's timers
                  0.0, drawFor(3, 3, 1),  // motility 3
                  0.0, drawFor(1, 3, 1),  // breeder 1
                  0.0, drawFor(2, 3, 1),  // lifespan 2
                  0.0, drawFor(1, 2, 0),  // resistant
                  0.0, 0.0});             // daughter's timers
    updateBacterium(run);
    // The digits stand for motility, lifespan, breeder and resistance, so the middle two are drawn
    // in the opposite order.
    EXPECT_EQ(colony[2].genome, 3211);
    EXPECT_EQ(colony[2].position, 240) << "a parent on row 1 puts its daughter on row 2";
    EXPECT_EQ(parent.position, 140);
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(LifeCycle, ConjugationExchangesEachGeneByItsOwnDraw) {
    state.births = 2;
    Bacterium& a = place(1, {1340, 1231, 100, 300});  // dies this tick unless it conjugates
    // The partner is ten ticks into its division, still in stage 1, which does not stop it from
    // conjugating; a current bacterium in that state could not start.
    Bacterium& b = colony[2] = {1340, 3320, dividingMark, 90};
    state.partnerIndex = 2;
    // motility k=1 (both current's), breeder k=2 (both partner's),
    // lifespan k=3 (swapped), resistance k=4 (each keeps its own).
    draws.script({0.0, drawFor(1, 4, 1), drawFor(2, 4, 1), drawFor(3, 4, 1), drawFor(4, 4, 1)});
    updateBacterium(run);

    EXPECT_EQ(a.genome, genomeCode({.motility = 1, .lifespan = 3, .breeder = 2, .resistance = 1}));
    EXPECT_EQ(b.genome, genomeCode({.motility = 1, .lifespan = 2, .breeder = 2, .resistance = 0}));
    EXPECT_EQ(a.position, -1340);
    EXPECT_EQ(b.position, -1340);
    // A conjugation keeps its end in divisionTick, 20 ticks ahead, and draws no new timers yet.
    EXPECT_EQ(a.divisionTick, 120);
    EXPECT_EQ(b.divisionTick, 120);
    EXPECT_EQ(a.deathTick, 100) << "a conjugating bacterium is not tested for death";
    EXPECT_EQ(b.deathTick, dividingMark) << "the partner's division is abandoned, its mark kept";
    EXPECT_EQ(state.alive, 1);
    EXPECT_EQ(console.at(13, 40).code, '\x02');
    EXPECT_EQ(console.at(13, 40).pen, (Pen{12, 0}));
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(LifeCycle, TheConjugationTestDrawsOnlyWhenEveryOtherConditionHolds) {
    struct Case {
        const char* what;
        Bacterium current, partner;
        int partnerIndex;
    };
    const Case cases[] = {
        {"other cells", {1340, 2220, 500, 300}, {1341, 2220, 500, 300}, 2},
        {"itself", {1340, 2220, 500, 300}, {1340, 2220, 500, 300}, 1},
        {"current dividing", {1340, 2220, dividingMark, 95}, {1340, 2220, 500, 300}, 2},
        {"partner conjugating", {1340, 2220, 500, 300}, {-1340, 2220, 500, 300}, 2},
        {"partner dead", {0, 2220, 500, 300}, {0, 2220, 500, 300}, 2},
    };
    params.motilityPool[1].low = 100;  // one motility draw of 0.9: no move
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(1, c.current);
        colony[2] = c.partner;
        state.births = 2;
        state.partnerIndex = c.partnerIndex;
        // A dead bacterium draws nothing. For a living one 0.9 serves the motility test alone, so
        // a draw for conjugation would upset the script.
        const bool livesNormally = c.current.position > 0;
        draws.script(livesNormally ? std::vector<double>{0.9} : std::vector<double>{});
        updateBacterium(run);
        EXPECT_GT(colony[1].position, -1) << "no conjugation";
        EXPECT_EQ(draws.left(), 0u);
    }
}

TEST_F(LifeCycle, TheEndOfAConjugationGivesFreshTimersAndOneMove) {
    Bacterium& b = place(1, {-1340, 2220, 50, 100});
    // The conjugation ends because divisionTick is reached. The overdue deathTick of 50 is
    // replaced without being acted on, and the move needs no motility draw, just a direction: 2,
    // to the right.
    draws.script({drawFor(250, 101, 200), drawFor(450, 201, 400), drawFor(2, 8, 0)});
    updateBacterium(run);
    EXPECT_EQ(b.position, 1341);
    EXPECT_EQ(b.divisionTick, 350);
    EXPECT_EQ(b.deathTick, 550);
    EXPECT_EQ(console.at(13, 40).code, ' ');
    EXPECT_EQ(console.at(13, 41).code, 'o');
    EXPECT_EQ(console.at(13, 41).pen.fg, 7);
    EXPECT_EQ(draws.left(), 0u);
}

TEST_F(LifeCycle, AConjugatingBacteriumIsRedrawnEveryTickAndStaysPut) {
    Bacterium& b = place(1, {-2005, 2221, 50, 130});
    draws.script({});
    updateBacterium(run);
    EXPECT_EQ(b.position, -2005);
    EXPECT_EQ(console.at(20, 5).code, '\x02');
    EXPECT_EQ(console.at(20, 5).pen, (Pen{12, 0}));
    EXPECT_EQ(run.pen.fg, 14) << "the current colour is set back";
}

}  // namespace
}  // namespace selva
