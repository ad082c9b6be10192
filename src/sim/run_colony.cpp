/*
 * Runs one colony from its seed to its end, tick by tick. runColony first has setUp reset the
 * state, the screen and the generator; then each tick checks Esc, steps the dose and the level,
 * updates the colony, redraws the status line, writes the log and waits out the rest of its time
 * in pace. Between these steps serviceF1 names the boundary reached, and the console answers
 * whether a press of F1 is taken there. The steps share the Run: its state holds the counts, and
 * its pen carries a colour from one step to the next.
 */
#include "sim/run_colony.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/colony.hpp"
#include "model/draws.hpp"
#include "sim/glyphs.hpp"
#include "sim/life_cycle.hpp"
#include "sim/regimen.hpp"
#include "sim/run_log.hpp"
#include "sim/run_prompt.hpp"

namespace selva {

namespace {

static_assert(statusRow == Console::runRows, "the status line is the run screen's last row");

constexpr Pen statusText{15, 4};
constexpr Pen statusNumber{14, 4};
constexpr Pen overran{11, 4};
constexpr Pen world{7, 0};

constexpr int updatesPerF1Check = 256;
// Each number starts right after its label. The prompt fills columns 1 to 28, the line stands at
// 29 and " Alive: " ends at 37, so the count begins at 38; the labels put at 44 and 64 end at 57
// and 74 in the same way.
constexpr int aliveColumn = 38;
constexpr int levelColumn = 58;
constexpr int secondsColumn = 75;
// 13 characters of F1 hint, 14 of escHint and one blank: the part of statusLeft before the
// vertical line.
constexpr std::size_t keysPromptWidth = 28;

const std::string escHint = "; <ESC> to end";
const std::string statusLeft =
    std::string("<F1> a/biotic") + escHint + " " + glyph::verticalLine + " Alive: ";
const std::string statusLevel = std::string(1, glyph::verticalLine) + " Antibiotic: ";
const std::string statusSeconds = std::string(1, glyph::verticalLine) + " Seconds: ";

// While F1 is disarmed the console is not asked at all, since f1Armed is tested first.
void serviceF1(Run& run, Boundary at) {
    if (run.state.f1Armed && run.console.takeF1(run.state.tick, at)) {
        startRegimen(run);
    }
}

// The keys' prompt, or the run's word in place of its F1 hint, beside the Esc hint.
void putPrompt(Run& run, const std::string& word) {
    std::string area = word.empty() ? statusLeft.substr(0, keysPromptWidth) : word + escHint;
    // Padding wipes what a longer text left behind: "Extinct" with the Esc hint is 21 characters,
    // so 7 blanks follow. It also keeps the area from running into the vertical line.
    area.resize(keysPromptWidth, ' ');
    run.console.put(statusRow, 1, area, statusText);
    run.console.setPrompt(word);
}

// Entry 1 must already hold the seed's genome and position: they are read here, and only its
// division and death ticks are set.
void setUp(Run& run) {
    const Parameters& p = run.params;
    RunState& s = run.state;
    Console& console = run.console;
    Bacterium& seed = run.colony[1];

    // Drawn before the reseed below, from the generator as it stands.
    seed.divisionTick =
        drawTicks(run.random, variantOf(p.breederPool, breederVariant(seed.genome)));
    seed.deathTick = drawTicks(run.random, variantOf(p.lifespanPool, lifespanVariant(seed.genome)));

    console.setScreen(Console::runRows);
    run.pen = statusText;
    console.put(statusRow, 1, std::string(worldColumns, ' '), run.pen);
    console.put(statusRow, 1, statusLeft, run.pen);
    console.put(statusRow, 44, statusLevel, run.pen);
    console.put(statusRow, 64, statusSeconds, run.pen);
    run.pen = world;

    s.births = 1;
    s.alive = 1;
    run.pen = {bacteriumColour(seed.genome), 0};
    console.putCell(rowOf(seed.position), columnOf(seed.position), glyph::normal, run.pen,
                    Occupant::living);

    s.antibioticLevel = 0;
    s.nextDoseTick = -1;
    s.dosesGiven = 0;
    s.levelFalling = false;
    s.seed = console.runSeed();
    s.regimenStarts.clear();
    // The seed is kept in the state as well as given to the generator, so the run's later draws
    // can be repeated from it.
    run.random.seed(s.seed);
    setF1Trap(run, true);
}

}  // namespace

bool updateColony(Run& run) {
    // Taken once, before the sweep: births that rise during it do not lengthen it, so entries
    // added now wait for the next tick.
    const std::int32_t limit = run.state.births;
    // F1 is serviced before every entry whose index is a multiple of updatesPerF1Check: often
    // enough for a person's key press, seldom enough to cost nothing.
    int first = 1;
    while (first <= limit) {
        if (first % updatesPerF1Check == 0) {
            serviceF1(run, Boundary::betweenUpdates);
        }
        // Ends the batch just before the next multiple of 256, so that F1 is checked there: from 1
        // it runs to 255, from 256 to 511, or to limit if that comes first.
        const int last = std::min(limit, (first / updatesPerF1Check + 1) * updatesPerF1Check - 1);
        if (!updateBacteria(run, first, last)) {
            return false;
        }
        first = last + 1;
    }
    return true;
}

namespace {

// The seconds colour of the next tick tells whether this one had time to spare.
void pace(Run& run, double start) {
    run.pen = overran;
    for (;;) {
        const double now = run.console.clock();
        // A clock that reads earlier than start, as one that restarts at midnight does, ends the
        // wait too; otherwise it could go on until the clock caught up.
        if (now < start || now >= start + tickSeconds) {
            return;
        }
        run.pen = statusNumber;
        // The Esc check of the next tick ends the run: no reason to wait for it.
        if (run.console.escNext()) {
            return;
        }
        // The wait may end early on input, so the loop looks at the clock and at Esc again.
        run.console.waitForInput(start + tickSeconds);
        serviceF1(run, Boundary::duringWait);
    }
}

}  // namespace

// runOutcome looks these words up in runEnds, so a word changed here must change there too.
const char* runEndName(RunEnd end) {
    switch (end) {
        case RunEnd::esc:
            return "esc";
        case RunEnd::birthsLimit:
            return "births-limit";
        case RunEnd::lastTick:
            return "last-tick";
        case RunEnd::extinct:
            return "extinct";
    }
    return "";
}

std::string birthsLimitText(int limit) {
    std::string digits = std::to_string(limit);
    // Goes from the right, so an inserted comma never shifts the places still to come: 1000000
    // becomes 1000,000 and then 1,000,000. Up to three digits stay as they are.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    }
    return "Total births cannot exceed " + digits;
}

std::string numberField(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", value);
    return text;
}

RunEnd runColony(Run& run) {
    setUp(run);
    RunState& s = run.state;
    const Parameters& p = run.params;
    Console& console = run.console;
    std::string prompt;

    // lastTick itself is still run, and that end leaves s.tick one past it; the other ends leave
    // it at the tick they stopped in.
    for (s.tick = 0; s.tick <= lastTick; ++s.tick) {
        if (console.readKey(s.tick) == Key::esc) {
            return RunEnd::esc;
        }
        serviceF1(run, Boundary::afterEscCheck);
        // Drawn in the pen that pace left at the end of the previous tick, so nothing before this
        // line may change it needlessly.
        console.put(statusRow, secondsColumn, numberField(s.tick / ticksPerSecond), run.pen);
        serviceF1(run, Boundary::afterSeconds);
        run.pen = world;
        const double start = console.clock();
        serviceF1(run, Boundary::afterClock);
        doseStep(run);
        serviceF1(run, Boundary::afterDoseStep);
        levelStep(run);
        serviceF1(run, Boundary::afterLevelStep);
        // Takes from the run's generator on every tick, before the updates. Moving it would change
        // the draws that follow, and with them the run a seed gives.
        s.partnerIndex = drawIndex(run.random, s.births, 1);
        serviceF1(run, Boundary::afterPartnerDraw);

        if (!updateColony(run)) {
            // The screen goes back to its form size before the notice, which expects that. The
            // status, log and observer steps of this tick are skipped.
            console.setScreen(Console::formsRows);
            if (run.notice != nullptr) {
                run.notice->show(birthsLimitText(p.birthsLimit));
            }
            return RunEnd::birthsLimit;
        }
        serviceF1(run, Boundary::afterUpdates);

        run.pen = statusNumber;
        console.put(statusRow, aliveColumn, numberField(s.alive), run.pen);
        console.put(statusRow, levelColumn, numberField(s.antibioticLevel), run.pen);
        run.pen = world;
        // prompt starts empty, which stands for the F1 hint that setUp drew, so the area is
        // redrawn only when the word changes.
        if (std::string word = runPrompt(s, run.regimenAt); word != prompt) {
            prompt = std::move(word);
            putPrompt(run, prompt);
        }
        serviceF1(run, Boundary::afterStatus);

        // An interval below 1 would divide by zero: such a log is not written.
        if (p.outputEnabled == 1 && p.outputIntervalTicks >= 1 && run.log != nullptr &&
            s.tick % p.outputIntervalTicks == 0) {
            // Tick 0 is a multiple of any interval, so the header written then comes before every
            // data line.
            writeRunLog(run);
        }
        serviceF1(run, Boundary::afterRunLog);
        if (run.observer != nullptr) {
            run.observer->tickEnded(run);
        }
        // Nothing can live again: the rest of the run would change nothing but the tick.
        if (run.stopWhenExtinct && s.alive == 0) {
            // Tested after the log and the observer, so both have seen the tick of extinction.
            return RunEnd::extinct;
        }

        console.present();
        pace(run, start);
    }
    return RunEnd::lastTick;
}

}  // namespace selva
