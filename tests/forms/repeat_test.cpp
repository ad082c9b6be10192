/*
 * Drives the forms for repeated runs with scripted input over a memory terminal, then checks what
 * they showed and what they left in the program. A test queues its keys, clicks or watched looks
 * first and then calls play() or summarise(), which work through that script; forms still open
 * when it ends stay open for inspection. ask() goes through the whole dialog, while summarise()
 * stores made-up outcomes and opens the summary directly. Host counts the runs opened on the
 * screen, which tells a replay from a batch. The tests at the end call the text and chart
 * functions without a desktop.
 */
#include "ui/forms/repeat.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialog_session.hpp"
#include "model/random.hpp"
#include "sim/run_figures.hpp"
#include "support/memory_terminal.hpp"
#include "support/nearly_all_extinct.hpp"
#include "support/recording_console.hpp"
#include "support/temp_directory.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/progress.hpp"
#include "ui/forms/runs.hpp"
#include "ui/forms/spread.hpp"
#include "ui/forms/summary.hpp"
#include "ui/toolkit/form_check.hpp"
#include "ui/toolkit/geometry.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Lines = std::vector<std::string>;

// For terminal.watched, whose entries answer the looks taken while runs are going on. Keys meant
// for a form go through terminal.key() instead.
const Event esc{Event::Kind::key, {Code::esc, 0}, {}};

// Runs one after another as the forms' own host does; a run on the screen reads no key, so it
// goes to its end as with no screen.
class Host final : public RunHost {
  public:
    int opened = 0;
    // Must differ from the seed of a replayed run, so that a replay which took the console's seed
    // instead of the listed one would be noticed.
    std::uint64_t consoleSeed = 5;

    // Reads consoleSeed at each opening, so a test can change it beforehand; the second argument
    // is ignored. The seed has to be set before the console is moved into the result.
    RunScreen openRun(std::span<const std::int32_t> lessonRegimen, int) override {
        ++opened;
        auto console = std::make_unique<RecordingConsole>();
        console->seed = consoleSeed;
        return {std::move(console), {}, {lessonRegimen.begin(), lessonRegimen.end()}};
    }
};

// The program's forms with the main window shown, over the memory terminal.
class Session {
  public:
    // The members exist by the time this body runs, so the forms can be tied to program and host.
    // The main window is modeless, so nothing of the script is read until play().
    Session() {
        addProgramForms(desktop, program, host);
        desktop.show("penmen", ShowMode::modeless);
    }

    // Opens the dialog from the Run menu and fills its fields (each selected as it takes the
    // focus); then OK.
    void ask(const std::string& runs, const std::string& seed) {
        // Alt+R opens the menu and r picks its entry. This only queues keys: no dialog exists
        // until play().
        terminal.alt('R').type("r");
        for (const std::string& text : {runs, seed}) {
            if (text.empty()) {
                // Typing replaces the selected default, but an empty text types nothing and would
                // leave the default standing, so Backspace deletes it.
                terminal.key(Code::backspace);
            }
            terminal.type(text).key(Code::tab);
        }
        // The second Tab has left the seed field for OK, so this Enter presses it.
        terminal.key(Code::enter);
    }
    // Needed after ask() or keys queued by hand. summarise() does without it, because showing a
    // form modally already reads the script.
    void play() { desktop.run(); }
    // The summary of that many runs from base seed 7, as if they had just ended, until the
    // scripted input ends.
    void summarise(int count) {
        RepeatedRuns repeated;
        repeated.baseSeed = 7;
        repeated.asked = count;
        // Numbers start at 1, and run k gets the seed that a real batch from 7 gives it, but its
        // outcome is invented: run 13 is listed with tick 1013 and 313 alive. A replay can be
        // checked against the listed seed, not against these figures.
        for (std::int64_t k = 1; k <= count; ++k) {
            repeated.runs.push_back({k, runSeed(7, k), {1, 1000 + k, 20000, 300 + k, 0, 0, 0, k}});
        }
        program.repeated = std::move(repeated);
        desktop.show("Summary", ShowMode::modal);
    }

    // Searches each screen recorded so far, not just the last, so a message that has since been
    // closed still counts. The text must stand within one screen line.
    bool showed(const std::string& text) const {
        for (const Canvas& screen : terminal.screens) {
            for (const std::string& line : textLines(screen)) {
                if (line.find(text) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    }

    TempDirectory directory{"selva-repeat"};
    MemoryTerminal terminal;
    Program program;
    Host host;
    // Declared after terminal, which it is built over. As the last member it is also destroyed
    // first, before the program and host that its forms use.
    Desktop desktop{terminal};
};

// Gives a test one fresh session whose members it can name directly. Tests that need a new session
// for each case use plain TEST and a local Session. The leading :: is needed because testing alone
// would mean selva::testing here.
class RepeatRuns : public ::testing::Test, public Session {};

TEST(RepeatTables, HoldTogether) {
    Program program;
    Host host;
    for (const FormDefinition& form :
         {repeatForm(program, host), progressForm(), summaryForm(program), runsForm(program, host),
          spreadForm(program)}) {
        // checkForm returns its complaints as lines, so comparing with an empty list prints them
        // when a form fails.
        EXPECT_EQ(checkForm(form), Lines{}) << form.table.name;
    }
}

TEST_F(RepeatRuns, OpensWithTwentyRunsAndTheClockAsBaseSeed) {
    terminal.alt('R').type("r");
    // Taken after the keys are queued but before play() opens the dialog, so the seed shown must
    // lie between this reading and the one taken at the end.
    const std::uint64_t before = clockSeed();
    play();
    ASSERT_TRUE(desktop.isShown("Repeat"));
    EXPECT_EQ(ControlRef(desktop, "Repeat", "Text1").text(), "20");
    const std::uint64_t shown = std::stoull(ControlRef(desktop, "Repeat", "Text2").text());
    EXPECT_GE(shown, before);
    EXPECT_LE(shown, clockSeed());
    EXPECT_EQ(focusedName(desktop, "Repeat"), "Text1");
}

TEST_F(RepeatRuns, OpensAgainWithTheLastCountRunAndAFreshBaseSeed) {
    applyDefaults(program.params, program.colony);
    ask("3", "7");
    terminal.key(Code::enter);  // closes the summary
    // A count typed and cancelled is not kept.
    terminal.alt('R').type("r").type("9").key(Code::esc);
    terminal.alt('R').type("r");
    play();
    ASSERT_TRUE(desktop.isShown("Repeat"));
    // The 9 had replaced the selected 3 before Esc, so a dialog that kept cancelled text would
    // show 9 here.
    EXPECT_EQ(ControlRef(desktop, "Repeat", "Text1").text(), "3");
    EXPECT_NE(ControlRef(desktop, "Repeat", "Text2").text(), "7");
}

// In each case one field is wrong and the other is good, so the message, the emptied field and the
// focus all have to point at the same one. The dialog stays open and no runs are stored.
TEST(Repeat, RefusesRunsAndSeedsOutOfRange) {
    const std::string runsRange = "Runs must have a value between 1 and 1,000";
    const std::string digits = "Invalid characters have been entered into an integer field";
    const std::string seedRange =
        "The base seed must be a whole number from 0 to 18446744073709551615";
    struct Case {
        std::string runs, seed, message, emptied;
    };
    // 0 and 1001 lie just outside the range of runs, and 18446744073709551616 is one more than 64
    // unsigned bits can hold. An empty count gets the range message, whereas a minus sign or a
    // letter gets the one about characters; the seed has a single message for all its faults.
    const Case cases[] = {
        {"0", "7", runsRange, "Text1"},   {"1001", "7", runsRange, "Text1"},
        {"", "7", runsRange, "Text1"},    {"2x", "7", digits, "Text1"},
        {"-3", "7", digits, "Text1"},     {"5", "", seedRange, "Text2"},
        {"5", "-1", seedRange, "Text2"},  {"5", "18446744073709551616", seedRange, "Text2"},
        {"5", "12a", seedRange, "Text2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runs + " / " + c.seed);
        // A refusal leaves the dialog open and fieldError set, so each case starts from a new
        // session.
        Session s;
        s.ask(c.runs, c.seed);
        s.terminal.key(Code::enter);  // closes the message box
        s.play();
        EXPECT_TRUE(s.showed(c.message));
        EXPECT_EQ(s.program.fieldError, 1);
        ASSERT_TRUE(s.desktop.isShown("Repeat"));
        EXPECT_EQ(ControlRef(s.desktop, "Repeat", c.emptied).text(), "");
        EXPECT_EQ(focusedName(s.desktop, "Repeat"), c.emptied);
        EXPECT_FALSE(s.program.repeated);
    }
}

TEST_F(RepeatRuns, TheRunCheckComesFirst) {
    program.params.stage1End = program.params.stage3End;  // no division stage has any time
    terminal.alt('R').type("r").key(Code::enter);
    play();
    // Asks for loaded rather than shown: the failed check has to stop the command before the
    // dialog comes into being.
    EXPECT_FALSE(desktop.isLoaded("Repeat"));
    EXPECT_FALSE(program.repeated);
}

TEST_F(RepeatRuns, RunsWithTheirSeedsAndShowsTheSummary) {
    applyDefaults(program.params, program.colony);
    ask("3", "7");
    play();
    ASSERT_TRUE(program.repeated);
    const RepeatedRuns& repeated = *program.repeated;
    EXPECT_FALSE(repeated.stopped);
    ASSERT_EQ(repeated.runs.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const std::atomic<bool> stop{false};
        const auto number = static_cast<std::int64_t>(k) + 1;
        EXPECT_EQ(repeated.runs[k].number, number);
        EXPECT_EQ(repeated.runs[k].seed, runSeed(7, number));
        // Computes run k by itself from the same parameters, seed entry and base seed. Equal ticks
        // and living counts show that a run does not depend on the runs before it, which is what
        // lets a listed run be replayed alone.
        const std::optional<RepeatedRun> alone =
            repeatRun(program.params, program.colony[1], {}, 7, number, stop);
        ASSERT_TRUE(alone);
        EXPECT_EQ(repeated.runs[k].outcome.tick, alone->outcome.tick);
        EXPECT_EQ(repeated.runs[k].outcome.alive, alone->outcome.alive);
    }
    EXPECT_TRUE(desktop.isShown("Summary"));
    EXPECT_TRUE(showed("3 runs, base seed 7."));
    EXPECT_TRUE(showed("3 of 3 runs ended"));
    EXPECT_EQ(host.opened, 0) << "no run on the screen";
}

TEST_F(RepeatRuns, EscStopsTheRunsAndTheSummarySaysHowFarTheyGot) {
    // The progress form looks before the first run, then after each.
    terminal.watched = {std::nullopt, std::nullopt, std::nullopt, esc};
    // The looks come before run 1 and after runs 1, 2 and 3, so the fourth entry delivers Esc when
    // three of the twenty have ended.
    ask("20", "7");
    play();
    ASSERT_TRUE(program.repeated);
    EXPECT_TRUE(program.repeated->stopped);
    EXPECT_EQ(program.repeated->runs.size(), 3u);
    EXPECT_TRUE(showed("Stopped with <ESC> after 3 of 20 runs, base seed 7: the figures are of"));
}

// The same script as above, but three runs are asked for, so the look that would return Esc falls
// after the last one. The batch is complete, and the summary must not call it stopped.
TEST_F(RepeatRuns, EscAfterTheLastRunStopsNothing) {
    terminal.watched = {std::nullopt, std::nullopt, std::nullopt, esc};
    ask("3", "7");
    play();
    ASSERT_TRUE(program.repeated);
    EXPECT_FALSE(program.repeated->stopped);
    EXPECT_TRUE(showed("3 runs, base seed 7."));
}

TEST_F(RepeatRuns, EscBeforeAnyRunEndedSummarisesNothing) {
    terminal.watched = {esc};
    ask("20", "7");
    // Closes the message that takes the summary's place when there is no run to summarise.
    terminal.key(Code::enter);
    play();
    EXPECT_FALSE(program.repeated);
    EXPECT_TRUE(showed("Stopped with <ESC> before any run ended"));
    EXPECT_FALSE(desktop.isLoaded("Summary"));
}

TEST(Repeat, AStopKeepsOnlyTheRunsBeforeTheFirstThatDidNotEnd) {
    // With threads, runs 3 and 4 may end while 2 is abandoned: the summary is then of run 1
    // alone, as one run from that base seed would be, not of the short runs that ended first.
    const auto run = [](std::int64_t number) {
        // The outcome stays empty because the numbers alone are compared.
        return std::optional<RepeatedRun>(RepeatedRun{number, runSeed(7, number), {}});
    };
    struct Case {
        std::vector<std::optional<RepeatedRun>> ended;
        std::vector<std::int64_t> kept;
    };
    // A gap at the front leaves nothing, even with runs 2 and 3 ended, while a gap at the end
    // costs none of the runs before it.
    const Case cases[] = {
        {{run(1), std::nullopt, run(3), run(4)}, {1}},
        {{std::nullopt, run(2), run(3)}, {}},
        {{run(1), run(2), run(3)}, {1, 2, 3}},
        {{run(1), run(2), std::nullopt}, {1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<std::int64_t> kept;
        for (const RepeatedRun& r : endedPrefix(c.ended)) {
            kept.push_back(r.number);
        }
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(Summary, OkIsTheDefaultAndTabGoesAlongTheButtons) {
    struct Case {
        std::vector<Code> keys;
        // An active form of penmen means that the summary has closed. An empty focused name leaves
        // the focus unchecked.
        std::string active, focused;
    };
    // The focus starts on Command1. One Tab reaches the button for the list, two the one for the
    // chart, and a third comes round to OK again, so Enter then closes the form.
    const Case cases[] = {
        {{}, "Summary", "Command1"},
        {{Code::enter}, "penmen", ""},
        {{Code::tab, Code::enter}, "Runs", "List1"},
        {{Code::tab, Code::tab, Code::enter}, "Spread", "Command1"},
        {{Code::tab, Code::tab, Code::tab, Code::enter}, "penmen", ""},
        // Back from the list, the focus is where it was.
        {{Code::tab, Code::enter, Code::esc}, "Summary", "Command2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active + " " + std::to_string(c.keys.size()));
        Session s;
        for (const Code key : c.keys) {
            s.terminal.key(key);
        }
        s.summarise(3);
        EXPECT_EQ(s.desktop.activeForm(), c.active);
        if (!c.focused.empty()) {
            EXPECT_EQ(focusedName(s.desktop, c.active), c.focused);
        }
    }
}

TEST_F(RepeatRuns, TheRunsListShowsManyRunsAtOnce) {
    // Runs...; PgDn keeps the last run of the page in view; End; Up; PgUp a page back.
    terminal.alt('R');
    for (const Code key : {Code::pageDown, Code::pageDown, Code::end, Code::up, Code::pageUp}) {
        terminal.key(key);
    }
    summarise(40);
    ASSERT_EQ(desktop.activeForm(), "Runs");
    // The list has 17 rows and a page moves by 16. End goes to index 39, Up to 38, and PgUp to 38
    // - 16 = 22, which is run 23.
    EXPECT_EQ(ControlRef(desktop, "Runs", "List1").selectedIndex(), 22);
    // Run 40 was in view after End and has scrolled off since, so it is looked for in all the
    // screens; the rows below are taken from the last screen alone.
    EXPECT_TRUE(showed(runLine(program.repeated->runs[39])));
    EXPECT_TRUE(showed("Run  Seed                  End           Tick  Alive Resistant"));
    const Lines screen = textLines(terminal.last());
    std::vector<std::int64_t> listed;
    for (const RepeatedRun& run : program.repeated->runs) {
        const std::string line = runLine(run);
        if (std::any_of(screen.begin(), screen.end(), [&](const std::string& shown) {
                return shown.find(line) != std::string::npos;
            })) {
            listed.push_back(run.number);
        }
    }
    ASSERT_EQ(listed.size(), 17u);
    EXPECT_EQ(listed.front(), 23) << "the chosen run at the top";
    EXPECT_TRUE(desktop.isShown("Summary"));
    EXPECT_EQ(listed.back(), 39);
}

TEST_F(RepeatRuns, ReplayRunsTheChosenRunAndComesBackToIt) {
    // Runs...; the thirteenth run; Enter replays it; Enter closes its end's message and the
    // analysis.
    terminal.alt('R');
    for (int i = 0; i < 12; ++i) {
        terminal.key(Code::down);
    }
    terminal.key(Code::enter).key(Code::enter).key(Code::enter);
    summarise(20);
    const std::atomic<bool> stop{false};
    // Worked out after the replay, from entry 1 as closing the analysis leaves it. The outcomes in
    // the list are invented, so the replay has to be compared with a real run 13 from base seed 7.
    const std::optional<RepeatedRun> chosen =
        repeatRun(program.params, program.colony[1], {}, 7, 13, stop);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(host.opened, 1);
    EXPECT_EQ(program.state.seed, chosen->seed);
    EXPECT_NE(program.state.seed, host.consoleSeed);
    EXPECT_EQ(program.state.tick, chosen->outcome.tick);
    EXPECT_EQ(program.state.alive, chosen->outcome.alive);
    EXPECT_TRUE(showed("Analysis"));
    ASSERT_EQ(desktop.activeForm(), "Runs");
    EXPECT_EQ(ControlRef(desktop, "Runs", "List1").selectedIndex(), 12);
    EXPECT_EQ(focusedName(desktop, "Runs"), "List1");
    EXPECT_TRUE(desktop.isShown("Summary")) << "under the list, as before";
}

TEST_F(RepeatRuns, TheReplayOfAnExtinctRunEndsAtItsTick) {
    applyDefaults(program.params, program.colony);
    // The seed dies of old age at tick 2 or 3, long before the last tick.
    program.params.lifespanPool[1] = {2, 3, makeName("Brief")};
    const std::atomic<bool> stop{false};
    const std::optional<RepeatedRun> listed =
        repeatRun(program.params, program.colony[1], {}, 7, 1, stop);
    ASSERT_TRUE(listed);
    // Checks the premise: if the run ended in another way, a message would need one more Enter and
    // the script would no longer fit.
    ASSERT_EQ(std::string(runEnds[listed->outcome.end]), "extinct");
    // Runs...; Replay; Enter closes the analysis (an extinct colony's end has no message).
    terminal.alt('R').key(Code::enter).key(Code::enter);
    // Holds a real outcome, unlike summarise(), so the replay can be held to the listed tick
    // itself.
    program.repeated = RepeatedRuns{7, 1, false, {*listed}};
    desktop.show("Summary", ShowMode::modal);
    EXPECT_EQ(host.opened, 1);
    EXPECT_EQ(program.state.tick, listed->outcome.tick);
    EXPECT_EQ(program.state.alive, 0);
    ASSERT_TRUE(program.lastRun);
    EXPECT_EQ(program.lastRun->samples.back().tick, listed->outcome.tick) << "the analysis' end";
}

TEST_F(RepeatRuns, ClickingARowAndReplayRunsThatRow) {
    const FormDefinition runs = runsForm(program, host);
    const FormState at = loadState(runs);
    const Rect list = controlRect(at, at.find("List1"));
    const Rect replay = controlRect(at, at.find("Command1"));
    terminal.alt('R');
    // The first run stands in the top row of the list's rectangle, so an offset of 4 is index 4,
    // run 5. The positions come from the form's own layout and follow it if it moves.
    terminal.click(list.row + 4, list.column + 10).click(replay.row + 1, replay.column + 3);
    terminal.key(Code::enter).key(Code::enter);
    summarise(20);
    EXPECT_EQ(host.opened, 1);
    EXPECT_EQ(program.state.seed, runSeed(7, 5));
    EXPECT_EQ(desktop.activeForm(), "Runs");
    EXPECT_EQ(ControlRef(desktop, "Runs", "List1").selectedIndex(), 4);
    EXPECT_EQ(focusedName(desktop, "Runs"), "Command1");
}

// Returns a reference into the given vector, which must outlive it. A measure that is missing
// throws, so the test fails with its name instead of reading past the end.
const Figure& named(const std::vector<Figure>& figures, const std::string& measure) {
    for (const Figure& f : figures) {
        if (f.measure == measure) {
            return f;
        }
    }
    throw std::out_of_range(measure);
}

TEST(Summary, ShowsTheFiguresOfTheRunsAsTheReportTakesThem) {
    RepeatedRuns repeated;
    repeated.baseSeed = 1;
    // The first number is how the run ended (0 is extinct), the second its tick, the fourth the
    // living and the last the resistant. Two of three are extinct, giving 67 %, and the median of
    // 1200 and 1400 is 1300.
    const RunOutcome outcomes[] = {
        {0, 1200, 300, 0, 250, 50, 3, 0},
        {0, 1400, 320, 0, 270, 50, 3, 0},
        {1, 3400, 20000, 19000, 900, 100, 2, 12000},
    };
    for (const RunOutcome& o : outcomes) {
        repeated.runs.push_back({static_cast<std::int64_t>(repeated.runs.size()) + 1, 0, o});
    }
    TQuantiles t;
    const std::vector<Figure> f = pointFigures(tallyOf(repeated), t);
    const std::string text = summaryFigures(repeated);
    // The \r at both ends makes each entry match a whole line, padding included. The mean tick is
    // 6000 / 3 = 2000 with a deviation of 1217; its interval would reach below zero, so the low
    // end is cut to 0. The resistant share is 12000 / 19000 = 0.63, from the one run with any
    // alive, and one value gives no interval.
    for (const char* line : {
             "\r  extinct             67 %      21 % - 94 %\r",
             "\r  tick                    2000      1217     0 (cut) - 5022\r",
             "\r  resistant share         0.63         -\r",
             "\rMedian extinction tick: 1300\r",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    // The same figures as the report's, from the same tally.
    EXPECT_DOUBLE_EQ(*named(f, "share_extinct").value, 2.0 / 3);
    EXPECT_DOUBLE_EQ(named(f, "share_extinct").interval->low, wilsonInterval(2, 3).low);
    EXPECT_DOUBLE_EQ(*named(f, "median_extinction_tick").value, 1300);
    EXPECT_FALSE(named(f, "mean_resistant_share").interval) << "one run with any alive";
}

TEST(Summary, NoShareReadsAllOrNoneAndNoIntervalLeavesItsMeasuresRange) {
    RepeatedRuns repeated;
    for (const RunOutcome& o : nearlyAllExtinct()) {
        repeated.runs.push_back({static_cast<std::int64_t>(repeated.runs.size()) + 1, 0, o});
    }
    const std::string text = summaryFigures(repeated);
    // A share just short of all keeps a decimal and reads 99.8 %, not 100 %, and a count of none
    // still gets an upper bound above zero. A mean's interval is cut where its measure ends: at 0
    // for the living, at both 0 and 1 for a share. The tick's interval fits and carries no mark.
    for (const char* line : {
             "\r  extinct           99.8 %    99.3 % - 99.9 %\r",
             "\r  at 20,000 births     0 %       0 % - 0.4 %\r",
             "\r  at the last tick   0.2 %     0.1 % - 0.7 %\r",
             "\rResistant majority   0.1 %    0.02 % - 0.6 %\r",
             "\r  alive                   39.6       885     0 (cut) - 94.5\r",
             "\r  resistant share         0.50      0.71     0 (cut) - 1 (cut)\r",
             "\r  tick                    1561      1363        1476 - 1646\r",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

TEST(Spread, ChartsAliveAndResistantAtTheEndByRunNumber) {
    RepeatedRuns repeated;
    // The numbers 1 and 4 are not consecutive, so a chart that used positions in the list for x
    // would give 1 and 2 and fail.
    repeated.runs = {{1, 0, {0, 10, 2, 0, 0, 0, 0, 0}}, {4, 0, {1, 20, 3, 90, 0, 0, 0, 30}}};
    const Chart chart = spreadChart(repeated);
    EXPECT_EQ(chart.x, (std::vector<double>{1, 4}));
    ASSERT_EQ(chart.series.size(), 2u);
    EXPECT_EQ(chart.series[0].values, (std::vector<double>{0, 90}));
    EXPECT_EQ(chart.series[1].values, (std::vector<double>{0, 30}));
    EXPECT_NE(chart.series[0].mark, chart.series[1].mark);
}

}  // namespace
}  // namespace selva::testing
