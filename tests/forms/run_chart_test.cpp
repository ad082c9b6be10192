/*
 * Drives the run chart's form through a terminal held in memory and reads back what it drew. Input
 * is queued first, then the form is shown modally and takes the queue until it closes or the input
 * runs out. The recorded screens and the events left over tell what happened, so tests that show a
 * form several times clear what they read of them in between. The last tests call the chart and
 * summary functions directly, with no terminal.
 */
#include "ui/forms/run_chart.hpp"

#include <gtest/gtest.h>

#include "support/memory_terminal.hpp"
#include "ui/forms/result.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/form_check.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Lines = std::vector<std::string>;

// Growth to 40, a regimen from second 4 that brings it down to 10 with a resistant few left.
RunHistory knownHistory() {
    RunHistory h;
    const int alive[] = {1, 2, 5, 10, 20, 40, 30, 20, 10, 10};
    const int resistant[] = {0, 0, 0, 1, 1, 2, 3, 4, 5, 6};
    const int level[] = {0, 0, 0, 0, 300, 600, 900, 700, 500, 300};
    for (int i = 0; i < 10; ++i) {
        // A tick is a fifth of a second: the last sample, tick 45, is drawn at second 9. The
        // fourth and fifth values are the two death counts, and the last sample's 9 and 9 / 2 = 4
        // make the 13 dead that the summary expects.
        h.samples.push_back({i * 5, alive[i], resistant[i], i, i / 2, level[i]});
    }
    return h;
}

// Both forms are made from program, and the chart picks up lastRun when it is shown: the takeover
// test replaces the run after the forms were added. The initializer of desktop takes terminal, so
// terminal has to be declared before it.
class ChartForm : public ::testing::Test {
  protected:
    ChartForm() {
        applyDefaults(program.params, program.colony);
        program.lastRun = knownHistory();
        desktop.add(chartForm(program));
        desktop.add(resultForm(program));
    }

    void show() { desktop.show("Chart", ShowMode::modal); }
    // The left axis's top label, where linear and log differ.
    std::string topLabel(int screen = -1) const { return terminal.region(3, 1, 1, 7, screen)[0]; }

    Program program;
    MemoryTerminal terminal;
    Desktop desktop{terminal};
};

TEST_F(ChartForm, TableHoldsTogether) {
    EXPECT_EQ(checkForm(chartForm(program)), Lines{});
}

TEST_F(ChartForm, FillsTheScreenWithTheChartOfTheLastRun) {
    show();
    // The plot is 65 cells wide and starts at column 8, so second s stands at cell s / 9 * 64,
    // rounded: second 4 gives 28.4, cell 28, column 36, where the regimen's line is drawn. The
    // left axis ends at the highest count, 40; the level, at most 900, has its own axis up to
    // 1000.
    EXPECT_EQ(
        terminal.region(0, 0, 24, 80),
        (Lines{
            "┌[■]────────────────────────────Chart of the run───────────────────────────────┐",
            "│ Last run: 9 s, ending with 10 alive (6 resistant) and 13 dead                │",
            "│Bacteria  ■ Alive ■ Resistant ≡ Both ■ Antibiotic level │ Regimen start  Level│",
            "│    40┤                            │      ▄██▄                          ├1000 │",
            "│      │                            │     ▄█  ▀█▄  ▄▄                    │     │",
            "│      │                            │    █▀     ▀█▄▀▀█▄                  │     │",
            "│    30┤                            │   █▀     ▄█▀▀█▄ ▀█▄                │     │",
            "│      │                            │  █▀     ▄█    ▀█▄ ▀█▄▄             │     │",
            "│      │                            │▄█▀    ▄█▀       ▀█▄  ▀█▄▄          │     │",
            "│      │                            ▄█    ▄█▀           ▀█▄   ▀█▄        │     │",
            "│    20┤                           ▄█   ▄█▀               █▄    ▀▀█▄     ├500  │",
            "│      │                         ▄█▀│ ▄█▀                  ▀█▄     ▀█▄   │     │",
            "│      │                       ▄█▀  ▄█▀                      ▀█▄     ▀█▄ │     │",
            "│      │                     ▄█▀   ▄█                          ▀█▄     ▀▀│     │",
            "│    10┤                 ▄▄▄█▀   ▄█▀│                            ▀▀▀▀▀▀▀▀│     │",
            "│      │             ▄▄█▀▀      █▀  │                        ▄▄▄▄▄▄▄▄▄▄▄▄│     │",
            "│      │        ▄▄█▀▀▀        ▄█▀   │          ▄▄▄▄▄▄▄█▀▀▀▀▀▀▀           │     │",
            "│     0┤≡≡≡≡≡≡≡≡≡▄▄▄▄▄▄▄▄█▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                         ├0    │",
            "│      └┬─────────────┬─────────────┬──────────────┬─────────────┬───────┘     │",
            "│       0             2             4              6             8      seconds│",
            "│                               ╔══════════════╗                               │",
            "│                               ║      OK      ║     [ ] Log scale             │",
            "│                               ╚══════════════╝                               │",
            "└──────────────────────────────────────────────────────────────────────────────┘",
        }));
}

TEST_F(ChartForm, LAndSpaceSwitchTheLogAxisOnAndOff) {
    // Three presses give four screens, the first being the chart as opened. On the log axis the
    // top moves from 40 to the next power of ten, 100. Nothing here closes the form, so it is
    // still shown at the end.
    terminal.type("l");
    terminal.alt('L');
    terminal.type(" ");
    show();
    ASSERT_GE(terminal.screens.size(), 4u);
    EXPECT_EQ(topLabel(0), "    40┤");
    EXPECT_EQ(topLabel(1), "   100┤");
    EXPECT_EQ(terminal.region(21, 52, 1, 5, 1)[0], " [X] ");
    EXPECT_EQ(topLabel(2), "    40┤");
    EXPECT_EQ(topLabel(), "   100┤") << "Space as the chart opens";
    EXPECT_TRUE(desktop.isShown("Chart"));
}

// A colony that grows, then is taken over as the antibiotic kills the rest: where the resistant
// are all or nearly all of those alive, the two lines share cells, and every column of the
// stretch still shows both, on either axis: each line in its own colour, or the mark of both.
TEST_F(ChartForm, BothLinesShowWhereResistantMeetsAlive) {
    // From sample 5 on, 15229 are alive. The second takeover's 14301 resistant lie 928 lower, and
    // on a linear axis reaching 30000 the 15 rows of half blocks step by about 1000, so the two
    // lines land on the same or neighbouring half cells.
    const std::pair<const char*, int> takeovers[] = {{"all", 15229}, {"nearly all", 14301}};
    for (const auto& [what, resistantAtEnd] : takeovers) {
        RunHistory h;
        for (int i = 0; i < 10; ++i) {
            const int alive = i < 5 ? 6000 * (i + 1) : 15229;
            h.samples.push_back({i * 5, alive, i < 5 ? 0 : resistantAtEnd, 0, 0, 0});
        }
        program.lastRun = h;
        for (const bool log : {false, true}) {
            SCOPED_TRACE(std::string(what) + (log ? ", log axis" : ", linear axis"));
            terminal.screens.clear();
            if (log) {
                terminal.type("l");
            }
            terminal.key(Code::esc);
            show();
            ASSERT_FALSE(terminal.screens.empty());
            const Lines colours = terminal.colourRegion(3, 8, 15, 65);
            // The takeover starts at sample 5, which falls at cell 5 / 9 * 64, about 36; from
            // column 40 on nothing is left of the growth, where the resistant line lay at zero.
            for (int column = 40; column < 65; ++column) {
                std::string shown;
                for (std::size_t row = 0; row < colours.size(); ++row) {
                    // A cell takes two characters in a row of colours, so column 40 starts at
                    // position 80, and the first of the two is kept. Collected over the 15 rows
                    // they tell what the column holds: a for alive, e for resistant, f for the
                    // mark of both.
                    shown += colours[row].substr(static_cast<std::size_t>(2 * column), 1);
                }
                const bool both = shown.find('f') != std::string::npos;
                EXPECT_TRUE(both || shown.find('a') != std::string::npos)
                    << "alive in plot column " << column;
                EXPECT_TRUE(both || shown.find('e') != std::string::npos)
                    << "resistant in plot column " << column;
            }
            std::string end;
            // Screen column 72 is plot column 64, the last one, where the final sample is drawn.
            // The rows are joined because the mark may stand in any of them.
            for (const std::string& row : terminal.region(3, 72, 15, 1)) {
                end += row;
            }
            EXPECT_NE(end.find("≡"), std::string::npos) << "the mark of both at the end";
            EXPECT_NE(terminal.region(2, 1, 1, 78)[0].find("≡ Both"), std::string::npos)
                << "the mark named in the legend";
        }
    }
}

TEST_F(ChartForm, EscEnterOrOkCloseIt) {
    const std::pair<const char*, std::function<void(MemoryTerminal&)>> ways[] = {
        {"Esc", [](MemoryTerminal& t) { t.key(Code::esc); }},
        {"Enter", [](MemoryTerminal& t) { t.key(Code::enter); }},
        {"Enter after L", [](MemoryTerminal& t) { t.type("l").key(Code::enter); }},
        {"Space on OK", [](MemoryTerminal& t) { t.key(Code::tab).type(" "); }},
        {"a click on OK", [](MemoryTerminal& t) { t.click(22, 38); }},
    };
    for (const auto& [what, press] : ways) {
        SCOPED_TRACE(what);
        press(terminal);
        // A key meant for after the form: if the form closed on the input before it, this x stays
        // unread as the one event left. A form still open would take it too and leave none.
        terminal.type("x");
        show();
        EXPECT_FALSE(desktop.isLoaded("Chart"));
        EXPECT_EQ(terminal.events.size(), 1u) << "closed by the key, not by the end of input";
        terminal.events.clear();
    }
}

TEST_F(ChartForm, TheAnalysisOpensItWithCOrAltC) {
    program.state.births = 1;
    program.state.alive = 1;
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt);
        terminal.screens.clear();
        if (alt) {
            terminal.alt('C');
        } else {
            terminal.type("c");
        }
        // Esc closes the chart, Enter closes the analysis under it, and x stays unread to show
        // that both had closed by then.
        terminal.key(Code::esc).key(Code::enter).type("x");
        desktop.show("Result", ShowMode::modal);
        EXPECT_FALSE(desktop.isLoaded("Result")) << "Enter after the chart is still OK";
        EXPECT_EQ(terminal.events.size(), 1u);
        terminal.events.clear();
        const auto shows = [&](const std::string& text) {
            return std::any_of(
                terminal.screens.begin(), terminal.screens.end(),
                [&](const Canvas& s) { return textLines(s)[0].find(text) != std::string::npos; });
        };
        EXPECT_TRUE(shows("Chart of the run"));
    }
}

// Any chart in the run chart's form: its summary above it, the log axis as the chart starts
// it, then L to switch it and Esc to close.
TEST(ChartView, ShowsTheChartItIsGivenWithTheRunChartsKeys) {
    Chart chart;
    chart.x = {0, 1};
    chart.xLabels = {"1", "4"};
    // The largest number in the series is 70, so the linear axis ends at 80 and the log axis at
    // 100; the top label alone tells which of them was drawn.
    chart.series = {{"", 10, false, {5, 50}, {2, 30}, {8, 70}, false, 0xFE}};
    chart.logScale = true;
    const ChartView view{"Chart of the sweep", "exp.out: mean_alive by doseCount", chart};
    EXPECT_EQ(checkForm(chartViewForm(view)), Lines{});
    MemoryTerminal terminal;
    Desktop desktop{terminal};
    desktop.add(chartViewForm(view));
    terminal.type("l").key(Code::esc).type("x");
    desktop.show(chartViewName, ShowMode::modal);
    EXPECT_FALSE(desktop.isLoaded(chartViewName));
    EXPECT_EQ(terminal.events.size(), 1u) << "closed by Esc";
    ASSERT_GE(terminal.screens.size(), 2u);
    EXPECT_EQ(terminal.region(0, 0, 2, 40, 0), (Lines{"┌[■]───────────────────────────Chart of ",
                                                      "│ exp.out: mean_alive by doseCount      "}));
    EXPECT_EQ(terminal.region(3, 1, 1, 7, 0)[0], "   100┤") << "opened on the log axis";
    EXPECT_EQ(terminal.region(21, 52, 1, 5, 0)[0], " [X] ");
    EXPECT_EQ(terminal.region(3, 1, 1, 7, 1)[0], "    80┤") << "L: the linear axis";
}

TEST(RunChart, MarksTheFirstSampleWithAPositiveLevel) {
    const Chart chart = runChart(knownHistory(), true);
    // The first sample with a level above zero has tick 20, and 20 / 5 is second 4, in the same
    // unit as x.
    EXPECT_EQ(chart.marker, 4.0);
    EXPECT_TRUE(chart.logScale);
    EXPECT_EQ(chart.x.size(), 10u);
    EXPECT_EQ(chart.x[9], 9.0);
    ASSERT_EQ(chart.series.size(), 3u);
    EXPECT_EQ(chart.series[1].values[9], 6.0);
    EXPECT_FALSE(runChart(RunHistory{"", {{0, 1, 0, 0, 0, 0}}}, false).marker)
        << "no regimen, no mark";
}

TEST(RunChart, TheSummaryNamesTheSourceAndTheEnd) {
    RunHistory h = knownHistory();
    h.source = "run.log, run 2 of 3";
    EXPECT_EQ(runSummary(h),
              "run.log, run 2 of 3: 9 s, ending with 10 alive (6 resistant) and 13 dead");
    EXPECT_EQ(runSummary(RunHistory{}), "Last run: no samples");

    // A log may hold any 32-bit counts (a fuzzer's find): their sum must not overflow.
    RunHistory huge;
    // The two counts add up to 4294967294, twice what a signed 32-bit integer holds, so they must
    // be widened before the addition. Tick 5 makes it 1 s.
    huge.samples = {{.tick = 5, .naturalDeaths = 2147483647, .antibioticDeaths = 2147483647}};
    EXPECT_EQ(runSummary(huge),
              "Last run: 1 s, ending with 0 alive (0 resistant) and 4294967294 dead");
}

}  // namespace
}  // namespace selva::testing
