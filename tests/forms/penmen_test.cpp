/*
 * Drives the main window as a user would, from keys and clicks, and checks the screens, files and
 * program state that result. A session ties together a memory terminal, the program's data, a fake
 * run host and a desktop holding the program's forms. Showing the window runs its load step, which
 * reads param.dat and renews output.dat in the current directory; playing then feeds the scripted
 * keys to the forms. A run borrows the host's recording console, which has its own key list.
 * Parameters a test wants are set after the start, because the load step overwrites them.
 */
#include "ui/forms/penmen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "io/file_error.hpp"
#include "model/random.hpp"
#include "sim/batch_console.hpp"
#include "sim/run_colony.hpp"
#include "store/param_file.hpp"
#include "support/memory_terminal.hpp"
#include "support/recording_console.hpp"
#include "support/temp_directory.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/help_texts.hpp"
#include "ui/forms/lessons.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/form_check.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {
namespace {

namespace fs = std::filesystem;
using Code = KeyPress::Code;
using Lines = std::vector<std::string>;

// Replaces what the file held. Binary mode keeps "\r\n" as two bytes on every platform, and the
// temporary stream closes at the end of the statement, so the size on disk is right when this
// returns.
void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// The width of a UTF-8 line in cells.
int cells(const std::string& line) {
    int n = 0;
    for (const char c : line) {
        // A UTF-8 continuation byte has the bits 10xxxxxx and is not counted: the frame character
        // "│" is the bytes E2 94 82 and adds 1, not 3. This takes each code point to be one cell
        // wide, which holds for the frames measured here.
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// A file that cannot be opened reads as an empty string, so tests that must tell an absent file
// from an empty one ask the file system instead.
std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lends the host's recording console to one run, and says when the run gives it back.
class LentConsole final : public ForwardingConsole {
  public:
    // Keeps a reference to the console and a copy of the callback, so the host's console must
    // outlive the run. The callback may be empty.
    LentConsole(RecordingConsole& to, std::function<void()> onRelease)
        : ForwardingConsole(to), onRelease_(std::move(onRelease)) {}
    // A copy would report the release a second time from its own destructor.
    LentConsole(const LentConsole&) = delete;
    LentConsole& operator=(const LentConsole&) = delete;
    // The release is the moment to look at what a run left: the run is over, but the analysis has
    // not yet been closed and the main window is still hidden.
    ~LentConsole() override {
        if (onRelease_) {
            onRelease_();
        }
    }

  private:
    std::function<void()> onRelease_;
};

// Lends its console to every run, unless it is told to refuse.
class FakeHost final : public RunHost {
  public:
    // One console serves every run of a session, so its prompts and F1 presses add up, and a test
    // with two runs has to refill its keys in between.
    RecordingConsole console;
    // Empty lets runs start; other text makes openRun refuse with it.
    std::string refusal;
    std::function<void()> onRelease;
    int opened = 0;

    // With Esc as its first key a run ends before its first tick. A test that puts other keys here
    // has to end them with Esc or have something else end the run.
    FakeHost() { console.keys = {Key::esc}; }

    std::vector<std::int32_t> lessonRegimen;  // as the last run was given it
    int lessonPace = 0;                       // as the last run was given it
    std::optional<std::int32_t> until;        // the command line's
    std::vector<std::string> lessonsTold;     // "" for none

    // No lesson is noted as "", so choosing a lesson and then Default leaves {"early-dose", ""}.
    void lessonInUse(const std::optional<std::string>& name) override {
        lessonsTold.push_back(name.value_or(""));
    }

    RunScript script(std::span<const std::int32_t> regimenAt) const override {
        RunScript script = RunHost::script(regimenAt);
        // Overrides what the base class put there, even with no value, so a test decides by the
        // field alone whether a run has a tick limit. The field is read when the script is asked
        // for, and may be set after the start.
        script.until = until;
        return script;
    }

    RunScreen openRun(std::span<const std::int32_t> regimenAt, int pace) override {
        // Counted before the refusal is looked at: a run the host turns down still raises the
        // count, while one stopped earlier by its parameters leaves it at 0. The tests use this to
        // tell the two apart.
        ++opened;
        // A span does not own its ticks, so they are copied for the test to read after the run.
        lessonRegimen.assign(regimenAt.begin(), regimenAt.end());
        lessonPace = pace;
        // Pressed as the terminal's script presses them.
        for (const std::int32_t tick : regimenAt) {
            console.f1.emplace_back(tick, Boundary::afterLevelStep);
        }
        if (!refusal.empty()) {
            // No console and a reason: the caller shows the text and starts nothing.
            return {nullptr, refusal};
        }
        // A new wrapper for each run, so onRelease is called once per run, while the recordings
        // stay in the host's own console.
        return {std::make_unique<LentConsole>(console, onRelease), {}, lessonRegimen};
    }
};

// The main window with the forms it opens, on a desktop over the memory terminal; the files
// go to the current directory.
struct Session {
    // The forms keep referring to the program and the host, which is why tests can change either
    // after this. Both are declared before the desktop, so they are built before it and destroyed
    // after it.
    Session() { addProgramForms(desktop, program, host); }

    // The load step runs inside this call: a file it cannot open throws from here, before any key
    // is played.
    void start() { desktop.show("penmen", ShowMode::modeless); }
    // Plays the scripted keys until they run out or the program ends.
    void play() { desktop.run(); }

    // Works for a form that is loaded but hidden, as the Output file dialog is after the start.
    std::string text(const std::string& form, const std::string& name) {
        return ControlRef(desktop, form, name).text();
    }
    // The last screen on which the text shows, or -1.
    int screenWith(const std::string& text) const {
        // Goes backwards, so the first match is the latest screen. A text is looked for within one
        // line: a message that wraps has to be searched for in parts.
        for (int i = static_cast<int>(terminal.screens.size()) - 1; i >= 0; --i) {
            for (const std::string& line :
                 textLines(terminal.screens[static_cast<std::size_t>(i)])) {
                if (line.find(text) != std::string::npos) {
                    return i;
                }
            }
        }
        return -1;
    }
    // Covers every screen since the session began, so a box that a later key closed still counts
    // as shown.
    bool showed(const std::string& text) const { return screenWith(text) >= 0; }

    MemoryTerminal terminal;
    Program program;
    FakeHost host;
    Desktop desktop{terminal};
};

class MainWindow : public ::testing::Test {
  protected:
    // Comes before the session, so that the current directory is the scratch one when the
    // session's files are opened, and the session is gone before the directory is.
    testing::TempDirectory directory{"selva-penmen"};
    Session session;
};

TEST(MainWindowTable, HoldsTogether) {
    Program program;
    FakeHost host;
    // An empty list means the check found nothing to report about the form's table.
    EXPECT_EQ(checkForm(penmenForm(program, host)), Lines{});
}

TEST_F(MainWindow, ShowsTheKeyToTheBugSymbols) {
    session.start();
    session.play();
    EXPECT_EQ(session.terminal.region(3, 13, 18, 51),
              (Lines{
                  "┌──────────────── ☻ Selvagorium ☻ ────────────────┐",
                  "│ Parameters  Run  Help                           │",
                  "│                                                 │",
                  "│                                                 │",
                  "│               Key to bug symbols                │",
                  "│               ══════════════════                │",
                  "│             Normal bacteria    : o              │",
                  "│             Resistant bacteria : o              │",
                  "│             Asexual division 1 : 0              │",
                  "│             Asexual division 2 : Θ              │",
                  "│             Asexual division 3 : 8              │",
                  "│             Conjugation        : ☻              │",
                  "│             Death - natural    : *              │",
                  "│             Death - lysis      : ε              │",
                  "│                                                 │",
                  "│                                                 │",
                  "│Press F10 or Alt+letter for a menu.              │",
                  "└─────────────────────────────────────────────────┘",
              }));
    // Each description grey on black, its symbol in the bacterium's colour; the title bright
    // white; the prompt bright white on brown.
    EXPECT_EQ(session.terminal.colourRegion(7, 26, 1, 24)[0],
              "f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0f0");
    // Eight rows of 24 cells: 21 cells of grey description, then three in the symbol's colour with
    // the symbol in the middle one. For "Normal bacteria    : o" the coloured cells are columns 47
    // to 49 and the o stands in column 48.
    const Lines key = session.terminal.colourRegion(9, 26, 8, 24);
    const std::string grey = "707070707070707070707070707070707070707070";
    const std::string white = "707070";
    const Lines expected = {
        grey + white, grey + "e0e0e0", grey + white, grey + white,
        grey + white, grey + "404040", grey + white, grey + white,
    };
    EXPECT_EQ(key, expected);
    // The first and last cells inside the frame: the window runs from column 13 to 63, so the
    // prompt's brown reaches from 14 to 62, well past its text.
    EXPECT_EQ(session.terminal.colourRegion(19, 14, 1, 2)[0], "f6f6");
    EXPECT_EQ(session.terminal.colourRegion(19, 62, 1, 1)[0], "f6");
}

TEST_F(MainWindow, DropDownMenusShowTheirShortcuts) {
    struct Case {
        char menu;
        // A menu drops one column to the left of its title, on the row under the bar. Run begins
        // in column 27, so its box begins in 26; renaming or moving a title shifts the boxes after
        // it.
        int column;
        Lines drop;
    };
    const Case cases[] = {
        {'P',
         14,
         {
             "┌────────────────────┐",
             "│ Genes       Ctrl+G │",
             "│ Seed        Ctrl+S │",
             "│ Antibiotic  Ctrl+A │",
             "│ Other       Ctrl+O │",
             "│ Default     Ctrl+D │",
             "│ Lessons...         │",
             "└────────────────────┘",
         }},
        {'R',
         26,
         {
             "┌───────────────────────────┐",
             "│ Run Colony         Ctrl+R │",
             "│ Repeat runs...            │",
             "│ Output File               │",
             "│ Chart of last run         │",
             "│ Exit               Ctrl+X │",
             "└───────────────────────────┘",
         }},
        {'H',
         31,
         {
             "┌─────────────────────┐",
             "│ Using this program  │",
             "│ About this program  │",
             "│ Run keys            │",
             "└─────────────────────┘",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        Session s;
        // Scripted before the window is shown; the key waits in the terminal until play. No key
        // closes the menu, so the last screen still has it open.
        s.terminal.alt(c.menu);
        s.start();
        s.play();
        // The size comes from the expected box itself. The width has to be counted in cells, since
        // the frame characters of its first line take three bytes each.
        EXPECT_EQ(s.terminal.region(5, c.column, static_cast<int>(c.drop.size()), cells(c.drop[0])),
                  c.drop);
    }
}

// What a session did, in a fixed order.
Lines effects(const Session& s) {
    // Each case lists its effects in the order of these checks, not in the order they happened:
    // Ctrl+S then Ctrl+D gives "defaults" before "Seed".
    Lines seen;
    if (s.host.opened > 0) {
        seen.push_back("run");
    }
    // Has meaning when the caller moved the peak level off its default after the start; the load
    // step gives 10000 too, and would look the same as the Default item.
    if (s.program.params.peakLevel == 10000) {
        seen.push_back("defaults");
    }
    // The load step leaves param.dat empty and Exit fills it with 408 bytes, so the size tells
    // whether Exit ran. If the file were absent, file_size would throw.
    if (fs::file_size("param.dat") == 408) {
        seen.push_back("saved");
    }
    for (const char* dialog : {"Genes", "Seed", "Penv", "Other", "Interval"}) {
        if (s.desktop.isShown(dialog)) {
            seen.push_back(dialog);
        }
    }
    // The help texts are recognised by opening words short enough to stay on one line of their
    // box.
    if (s.showed("This program generally follows")) {
        seen.push_back("using");
    }
    if (s.showed("This program simulates the growth")) {
        seen.push_back("about");
    }
    if (s.showed("While the colony runs:")) {
        seen.push_back("run keys");
    }
    return seen;
}

TEST_F(MainWindow, MenuItemsByAccessLetterShortcutAndMouse) {
    struct Case {
        const char* what;
        std::function<void(MemoryTerminal&)> keys;
        Lines effects;
    };
    // Opens the menu with Alt and its capital letter, then types the item's small letter. The
    // letters are captured by value because the returned function runs after this one has
    // returned.
    const auto alt = [](char menu, char item) {
        return [=](MemoryTerminal& t) { t.alt(menu).type(std::string(1, item)); };
    };
    const auto ctrl = [](char letter) { return [=](MemoryTerminal& t) { t.ctrl(letter); }; };
    const Case cases[] = {
        {"Alt+P, D", alt('P', 'd'), {"defaults"}},
        {"Ctrl+D", ctrl('D'), {"defaults"}},
        {"F10, P, D", [](MemoryTerminal& t) { t.fkey(10).type("pd"); }, {"defaults"}},
        {"Alt+R, C", alt('R', 'c'), {"run"}},
        {"Ctrl+R", ctrl('R'), {"run"}},
        {"Alt+R, O", alt('R', 'o'), {"Interval"}},
        {"Alt+R, X", alt('R', 'x'), {"saved"}},
        {"Ctrl+X, and nothing after it counts",
         [](MemoryTerminal& t) { t.ctrl('X').ctrl('D'); },
         {"saved"}},
        {"Alt+H, U", alt('H', 'u'), {"using"}},
        {"Alt+H, A", alt('H', 'a'), {"about"}},
        {"Alt+H, R", alt('H', 'r'), {"run keys"}},
        {"a click on Help, then on its second item",
         [](MemoryTerminal& t) { t.click(4, 32).click(7, 33); },
         {"about"}},
        // The modal dialogs are still open when the script runs out.
        {"Alt+P, G", alt('P', 'g'), {"Genes"}},
        {"Ctrl+G", ctrl('G'), {"Genes"}},
        {"Alt+P, S", alt('P', 's'), {"Seed"}},
        {"Ctrl+S", ctrl('S'), {"Seed"}},
        {"Alt+P, A", alt('P', 'a'), {"Penv"}},
        {"Ctrl+A", ctrl('A'), {"Penv"}},
        {"Alt+P, O", alt('P', 'o'), {"Other"}},
        {"Ctrl+O", ctrl('O'), {"Other"}},
        {"the modeless Seed leaves the menus usable",
         [](MemoryTerminal& t) { t.ctrl('S').ctrl('D'); },
         {"defaults", "Seed"}},
        {"no shortcut for the help texts", [](MemoryTerminal& t) { t.ctrl('U').ctrl('H'); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own directory: a param.dat saved by an Exit case would otherwise
        // still have 408 bytes, and the next case would seem to have saved.
        testing::TempDirectory fresh("selva-penmen");
        Session s;
        // The host still counts the request, which is enough for "run" to be seen, and no colony
        // runs or opens an analysis over the main window.
        s.host.refusal = "no run in this test";
        s.start();
        // Set after the start, or the load step would put 10000 back and every case would report
        // "defaults".
        s.program.params.peakLevel = 1;
        c.keys(s.terminal);
        s.play();
        EXPECT_EQ(effects(s), c.effects);
        EXPECT_TRUE(s.desktop.isShown("penmen"));
    }
}

TEST_F(MainWindow, LoadStepCreatesParamDatEmptiesOutputDatAndPresetsTheOutputDialog) {
    writeFile("output.dat", "an old run log\r\n");
    // Values other than the defaults, set before the start to show that the load step switches the
    // log off and clears its interval.
    session.program.params.outputEnabled = 1;
    session.program.params.outputIntervalTicks = 50;
    session.start();
    EXPECT_TRUE(fs::exists("param.dat"));
    EXPECT_EQ(fs::file_size("param.dat"), 0u) << "only Exit writes it";
    EXPECT_EQ(fs::file_size("output.dat"), 0u);
    EXPECT_EQ(readFile("output.dat.1"), "an old run log\r\n");
    EXPECT_TRUE(session.program.output);
    EXPECT_EQ(session.program.params.peakLevel, 10000) << "an empty file gives the defaults";
    EXPECT_EQ(session.program.colony[1].genome, 2220);
    EXPECT_EQ(session.program.params.outputEnabled, 0);
    // The parameters hold no interval while the hidden dialog already offers 30: the offer counts
    // once the user confirms the dialog.
    EXPECT_EQ(session.program.params.outputIntervalTicks, 0);
    EXPECT_TRUE(session.desktop.isLoaded("Interval"));
    EXPECT_FALSE(session.desktop.isShown("Interval"));
    EXPECT_EQ(session.text("Interval", "Text1"), "30");
}

TEST_F(MainWindow, TheLastSessionsRunLogIsKeptOneGenerationBack) {
    struct Case {
        const char* name;
        // Null and "" differ: with null the file does not exist, with "" it exists and is empty.
        // The last case depends on it, as an empty log must not push out the older one.
        const char* oldLog;    // output.dat before the start, or none
        const char* olderLog;  // output.dat.1 before the start, or none
        const char* kept;      // output.dat.1 after it, or none
    };
    const Case cases[] = {
        {"no old log", nullptr, nullptr, nullptr},
        {"an old log", "run 2\r\n", nullptr, "run 2\r\n"},
        {"an old log replaces an older one", "run 2\r\n", "run 1\r\n", "run 2\r\n"},
        {"an empty old log is not kept", "", "run 1\r\n", "run 1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDirectory fresh("selva-penmen");
        // Tests the pointer, so that "" still creates an empty file.
        if (c.oldLog) {
            writeFile("output.dat", c.oldLog);
        }
        if (c.olderLog) {
            writeFile("output.dat.1", c.olderLog);
        }
        Session s;
        s.start();
        // Holds in every case: the start leaves an empty output.dat whether or not there was one
        // before.
        EXPECT_EQ(fs::file_size("output.dat"), 0u);
        if (c.kept) {
            EXPECT_EQ(readFile("output.dat.1"), c.kept);
        } else {
            EXPECT_FALSE(fs::exists("output.dat.1"));
        }
    }
}

TEST_F(MainWindow, AnOldRunLogThatCannotBeKeptStopsTheLoadStep) {
    writeFile("output.dat", "run 2\r\n");
    // A directory of that name stops the old log from taking its place, and does so whatever
    // rights the tests run with; removing write permission would not hold back a superuser.
    fs::create_directory("output.dat.1");
    try {
        session.start();
        // Reached when start returns normally, which would otherwise let the test pass without its
        // checks in the handler.
        ADD_FAILURE() << "no FileError";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), "output.dat.1");
        EXPECT_EQ(error.error(), EISDIR);
    }
    // A failure to keep the log must come before output.dat is emptied, or the last session's log
    // would be lost.
    EXPECT_EQ(readFile("output.dat"), "run 2\r\n") << "the old log is left where it was";
}

TEST_F(MainWindow, ExitWritesParamDatThatTheNextStartReadsBack) {
    session.start();
    session.program.params.peakLevel = 1234;
    // Ctrl+D is there to be ignored: if it were played after Exit, the peak level would be 10000
    // and not 1234.
    session.terminal.ctrl('X').ctrl('D');
    session.play();
    EXPECT_EQ(fs::file_size("param.dat"), 408u);
    EXPECT_EQ(fs::file_size("output.dat"), 0u) << "the run log was never enabled";
    EXPECT_EQ(session.program.params.peakLevel, 1234) << "nothing runs after Exit";
    EXPECT_TRUE(session.desktop.quitting());

    // A second program in the same directory, started while the first still exists, so the saved
    // values must have reached the file when Exit was handled and not when the first session is
    // destroyed.
    Session next;
    next.start();
    EXPECT_EQ(next.program.params.peakLevel, 1234);
}

TEST_F(MainWindow, AFileThatCannotBeOpenedStopsTheLoadStep) {
    struct Case {
        const char* directory;  // where a file is expected: it cannot be opened as one
        const char* oldLog;     // what output.dat holds afterwards
    };
    // Fixes the order of opening. With param.dat blocked the old log must be untouched, so it is
    // opened before output.dat is dealt with; in the second case output.dat is itself the
    // directory and has no text to compare.
    const Case cases[] = {{"param.dat", "old"}, {"output.dat", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        testing::TempDirectory fresh("selva-penmen");
        fs::create_directory(c.directory);
        if (c.oldLog) {
            writeFile("output.dat", c.oldLog);
        }
        Session s;
        try {
            s.start();
            ADD_FAILURE() << "no FileError";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), c.directory);
            EXPECT_EQ(error.error(), EISDIR);
        }
        if (c.oldLog) {
            EXPECT_EQ(readFile("output.dat"), c.oldLog) << "param.dat comes first";
        }
    }
}

TEST_F(MainWindow, RunColonyThenTheAnalysisOfTheColonyItLeft) {
    // Starts as true, so the check below fails if the console is never given back as well as if
    // the window was visible.
    bool shownDuringRun = true;
    session.host.onRelease = [&] { shownDuringRun = session.desktop.isShown("penmen"); };
    session.start();
    session.terminal.ctrl('R');
    session.play();
    EXPECT_EQ(session.host.opened, 1);
    EXPECT_FALSE(shownDuringRun) << "the main window is hidden while the colony runs";
    EXPECT_EQ(session.host.console.rows, 25) << "back to the forms' screen";
    EXPECT_EQ(session.desktop.activeForm(), "Result");
    EXPECT_TRUE(session.desktop.isShown("penmen"));
    // The host's Esc ends the run with the first bacterium alone, so a single birth is counted and
    // one of the three lifespan classes holds 100%.
    const Lines captions = {
        session.text("Result", "Label16"), session.text("Result", "Label17"),
        session.text("Result", "Label5"),  session.text("Result", "Label6"),
        session.text("Result", "Label7"),  session.text("Result", "Label14"),
    };
    EXPECT_EQ(captions, (Lines{"1", "1", "Longevity           : 0%", "Three score and ten : 100%",
                               "Quickfader          : 0%", "Yes: 0%"}));
}

TEST_F(MainWindow, ChartOfLastRunNeedsARunAndThenShowsItsHistory) {
    session.start();
    // Each other key lets one tick pass, so the run ends at tick 12.
    session.host.console.keys.assign(12, Key::other);
    session.host.console.keys.push_back(Key::esc);
    // Before any run: a message box, closed by Enter. Then a run, its analysis closed, and the
    // chart from the Run menu.
    session.terminal.alt('R').type("l").key(Code::enter);
    // The Enter closes the analysis, so that the next Alt+R reaches the main window's menu.
    session.terminal.ctrl('R').key(Code::enter);
    session.terminal.alt('R').type("l");
    session.play();
    EXPECT_TRUE(session.showed("There is no run to chart yet: run the colony first."));
    EXPECT_EQ(session.desktop.activeForm(), "Chart");
    // An assertion, because the loop below dereferences the run.
    ASSERT_TRUE(session.program.lastRun);
    std::vector<std::int32_t> ticks;
    for (const RunSample& sample : session.program.lastRun->samples) {
        ticks.push_back(sample.tick);
    }
    // A sample every 5 ticks from 0, and one more at tick 12, where the run ended between two of
    // them.
    EXPECT_EQ(ticks, (std::vector<std::int32_t>{0, 5, 10, 12})) << "whatever the run log does";
    // At 5 ticks a second, 12 ticks are 2 whole seconds. The rest of the caption is left out of
    // the comparison.
    EXPECT_EQ(session.text("Chart", "Label1").substr(0, 15), "Last run: 2 s, ");
}

TEST_F(MainWindow, ClosingTheAnalysisPutsTheSeedBackForTheNextRun) {
    session.start();
    // A seed that moves at every tick, so that the run leaves entry 1 elsewhere.
    Colony& colony = session.program.colony;
    // The run starts from entry 1 and closing the analysis copies the seed slot back over it, so
    // both get the genome; with one alone the genome check at the end could not hold.
    colony[1].genome = colony[seedSlot].genome = 1220;
    std::int16_t positionAfterRun = 0;
    // Taken when the run ends, since closing the analysis, later in the same play, overwrites the
    // position.
    session.host.onRelease = [&] { positionAfterRun = colony[1].position; };
    session.host.console.keys = {Key::other, Key::esc};
    session.terminal.ctrl('R').key(Code::enter);
    session.play();
    // Shows that the run did move the bacterium; without it the next check would hold even if
    // nothing were put back.
    EXPECT_NE(positionAfterRun, colony[seedSlot].position);
    EXPECT_EQ(colony[1].position, colony[seedSlot].position);
    EXPECT_EQ(colony[1].genome, 1220);
    EXPECT_FALSE(session.desktop.isLoaded("Result"));
    EXPECT_EQ(session.desktop.activeForm(), "penmen");
}

// What a run left: its counters and where its bacteria are.
struct RunOutcome {
    std::uint64_t seed = 0;
    std::int32_t tick = 0;
    std::int32_t births = 0;
    std::int32_t alive = 0;
    std::vector<std::int16_t> positions;
    // Compares the positions as well as the counters, so two runs with equal totals but bacteria
    // in different places are unequal.
    friend bool operator==(const RunOutcome&, const RunOutcome&) = default;
    // Prints the counters without the positions: if a failure shows two identical lines, the
    // difference lies in the positions.
    friend std::ostream& operator<<(std::ostream& out, const RunOutcome& r) {
        return out << "seed " << r.seed << ", tick " << r.tick << ", " << r.births << " births, "
                   << r.alive << " alive";
    }
};

RunOutcome endOf(const RunState& state, const Colony& colony) {
    RunOutcome end{state.seed, state.tick, state.births, state.alive, {}};
    // Entry 0 is not read: the bacteria are numbered from 1, so the last index is births itself.
    // Going on to births rather than alive covers more entries than there are living bacteria.
    for (std::int32_t i = 1; i <= state.births; ++i) {
        end.positions.push_back(colony[static_cast<std::size_t>(i)].position);
    }
    return end;
}

// The seed the analysis shows replays the run in batch, for every run of a session and not only
// its first: each starts from the generator's first state, as a batch run does.
TEST_F(MainWindow, EveryRunOfASessionIsTheBatchRunOfTheSeedItShows) {
    constexpr std::int32_t ticks = 300;
    session.start();
    Parameters& p = session.program.params;
    // Early breeding and short lives give births and deaths within 300 ticks, so that the outcome
    // depends on many random draws and a difference between the runs has room to show.
    p.breederPool[1] = {5, 50, makeName("Quick")};
    p.lifespanPool[1] = {100, 400, makeName("Short")};
    // Sets up the console for one run: its seed, one key for each of the 300 ticks, then Esc. The
    // keys are replaced, not added to, so nothing is left over from the run before.
    const auto script = [&](std::uint64_t seed) {
        session.host.console.seed = seed;
        session.host.console.keys.assign(ticks, Key::other);
        session.host.console.keys.push_back(Key::esc);
    };
    std::vector<RunOutcome> ends;
    session.host.onRelease = [&] {
        // The outcome is saved at the release, before closing the analysis resets entry 1 and
        // before the second run reuses the state. The console is then filled for the next run,
        // which would otherwise find no keys.
        ends.push_back(endOf(session.program.state, session.program.colony));
        script(12);
    };
    script(11);
    // The Enter closes the first analysis, so that the second Ctrl+R reaches the main window.
    session.terminal.ctrl('R').key(Code::enter).ctrl('R');
    session.play();
    // An assertion, because the lines below index the second outcome.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].seed, 12u);
    EXPECT_EQ(ends[1].tick, ticks);

    Colony colony = makeColony();
    Parameters defaults;
    // Called for the seed bacterium it puts into the colony. The parameters it fills are not used:
    // the replay takes the session's, with the changed pools.
    applyDefaults(defaults, colony);
    RunState state;
    Xoshiro256 random{0};
    // The seed and the tick limit take the place of the recorded keys: the batch run stops by
    // itself at tick 300, where Esc ended the other.
    BatchConsole console{12, ticks, {}};
    selva::Run replay{p, colony, state, random, console};
    runColony(replay);
    // The second run is the one to compare: anything carried over from the first, in the generator
    // or the state, would show up here.
    EXPECT_EQ(endOf(state, colony), ends[1]);
    // If the seed had no effect, the comparison above would hold for the wrong reason.
    EXPECT_NE(ends[0], ends[1]) << "two seeds, two runs";
}

// The Seed dialog stands below the menu bar, so its titles take clicks while it is open.
TEST_F(MainWindow, TheMenuTitlesTakeClicksWhileTheSeedDialogIsOpen) {
    session.start();
    // Row 4 is the menu bar and column 28 lies in the word Run. The final Enter closes the
    // analysis, so that the next keys reach the main window.
    session.terminal.ctrl('S').click(4, 28).type("c").key(Code::enter);
    session.terminal.ctrl('S').click(4, 33);
    session.play();
    EXPECT_EQ(session.host.opened, 1) << "Run, then Run Colony";
    EXPECT_TRUE(session.showed("Using this program")) << "the Help menu";
    EXPECT_TRUE(session.desktop.isShown("Seed"));
    // The whole bar is still readable, so the dialog covers none of it.
    EXPECT_EQ(session.terminal.region(4, 13, 1, 51)[0],
              "│ Parameters  Run  Help                           │");
}

TEST_F(MainWindow, TheModelessDialogsStayAboveTheMainWindowAfterARun) {
    session.start();
    // Opens both modeless dialogs, then runs the colony, which hides and shows the main window
    // again, and closes the analysis.
    session.terminal.ctrl('S').alt('R').type("o").ctrl('R').key(Code::enter);
    session.play();
    EXPECT_EQ(session.desktop.activeForm(), "penmen");
    // Rows 5 and 7 lie inside the main window, so these cells would show its own contents if it
    // had been drawn over the dialogs, even though it is the active form.
    EXPECT_EQ(session.terminal.region(5, 21, 1, 6)[0], "┌─────") << "the Seed dialog's corner";
    EXPECT_EQ(session.terminal.region(7, 25, 1, 6)[0], "╔═════") << "the Output file dialog's";
}

TEST_F(MainWindow, TheRunLogGoesToOutputDatAtItsInterval) {
    session.start();
    // Written to the parameters directly, after the start, because the load step sets both to 0.
    session.program.params.outputEnabled = 1;
    session.program.params.outputIntervalTicks = 5;
    // Six ticks and then Esc: with an interval of 5 the run is logged at ticks 0 and 5 and ends
    // before 10.
    session.host.console.keys = {Key::other, Key::other, Key::other, Key::other,
                                 Key::other, Key::other, Key::esc};
    session.terminal.ctrl('R');
    session.play();
    const std::string log = readFile("output.dat");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3)
        << "a header, then ticks 0 and 5: " << log;
}

// The Output file dialog stores its check box before it checks the interval; when the first
// interval is refused, the log is on with none. The run then says so rather than start unlogged.
TEST_F(MainWindow, ALogWithoutAnIntervalIsRefusedWithTheReason) {
    session.start();
    // Space turns the check box on, Tab goes to the interval, and the 0 is typed over what the
    // dialog offered.
    session.terminal.alt('R').type("o").type(" ").key(Code::tab).type("0");
    session.terminal.key(Code::enter).key(Code::enter);  // refused, and its box closed
    session.terminal.ctrl('R');
    session.play();
    EXPECT_EQ(session.program.params.outputEnabled, 1);
    EXPECT_EQ(session.program.params.outputIntervalTicks, 0);
    // The message wraps inside its box, so its two lines are looked for separately; a change of
    // wording or box width can move the break.
    EXPECT_TRUE(
        session.showed("The output file is enabled but has no interval yet: give one in the"));
    EXPECT_TRUE(session.showed("Output file dialog."));
    // The log settings are checked before the host is asked for a screen.
    EXPECT_EQ(session.host.opened, 0);
    EXPECT_FALSE(session.desktop.isLoaded("Result"));
}

TEST_F(MainWindow, ARunThatCannotStartSaysWhyAndLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        // A std::string and not a C string, since the second case is made of 408 zero bytes and
        // would end at the first of them.
        std::string paramDat;
        std::string refusal;
        std::string message;
        // 1 when the host itself refuses, 0 when the parameters are refused before the host is
        // asked.
        int opened;
    };
    const Case cases[] = {
        {"a terminal too small", "", "The terminal is 80 x 24; the run needs 80 x 50.",
         "The terminal is 80 x 24; the run needs 80 x 50.", 1},
        {"a hand-edited param.dat of zeros", std::string(408, '\0'), "",
         "motilityPool.1.low is 0; it must be at least 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDirectory fresh("selva-penmen");
        // The empty file of the first case loads as the defaults, leaving the terminal as the one
        // ground for refusal. The zeros have the size of a saved file and are taken as values.
        writeFile("param.dat", c.paramDat);
        Session s;
        s.host.refusal = c.refusal;
        s.start();
        s.terminal.ctrl('R');
        s.play();
        EXPECT_TRUE(s.showed(c.message));
        EXPECT_EQ(s.host.opened, c.opened);
        EXPECT_EQ(s.host.console.screenSwitches, 0);
        // A refused run must not have begun: no births are counted, and the console's screen was
        // not switched.
        EXPECT_EQ(s.program.state.births, 0);
        EXPECT_FALSE(s.desktop.isLoaded("Result"));
        EXPECT_TRUE(s.desktop.isShown("penmen"));
    }
}

// Whatever param.dat holds, Run Colony either refuses with a message or runs and shows the
// analysis: never a crash or undefined behaviour (the sanitizer build checks the latter).
TEST_F(MainWindow, AnyParamDatEitherRunsOrIsRefused) {
    // A fixed seed, and a generator whose sequence the C++ standard lays down: a failing file
    // comes out the same on every machine.
    std::mt19937 bytes(2026);
    // Sizes below, at and above the 408 bytes that Exit writes. 408 is there three times, and each
    // gets other contents because the generator runs on from file to file.
    for (const std::size_t size : {1u, 23u, 24u, 100u, 240u, 407u, 408u, 408u, 408u, 1000u}) {
        std::string contents(size, '\0');
        for (char& c : contents) {
            c = static_cast<char>(bytes() & 0xFF);
        }
        SCOPED_TRACE(size);
        testing::TempDirectory fresh("selva-penmen");
        writeFile("param.dat", contents);
        Session s;
        s.start();
        s.terminal.ctrl('R');
        // Closes whichever box or form Ctrl+R led to. The host's default Esc ends a run that does
        // start.
        s.terminal.key(Code::enter);
        s.play();
        // One phrase from the refusals, such as "is 0; it must be at least 1", and one from the
        // analysis. The search covers earlier screens, so it does not matter that Enter has closed
        // the box.
        EXPECT_TRUE(s.showed("; it must") || s.showed("Total births"));
    }
}

TEST_F(MainWindow, TheBirthsLimitMessageIsAMessageBoxOfTheForms) {
    session.start();
    Parameters& p = session.program.params;
    // Breeding after 2 or 3 ticks and lives of at least 32000 let the colony grow until it reaches
    // the limit, long before age could thin it out.
    p.breederPool[1] = {2, 3, makeName("Fast")};
    p.lifespanPool[1] = {32000, 32767, makeName("Long")};
    // The stage ends have to rise: a file whose second end equals its first is refused, as the
    // last test here shows.
    p.stage1End = 1;
    p.stage2End = 2;
    p.stage3End = 3;
    // No Esc this time: the births limit has to end the run by itself.
    session.host.console.keys = {};
    // A single Enter, meant for the message box, so the analysis behind it is still open at the
    // end.
    session.terminal.ctrl('R').key(Code::enter);
    session.play();
    const std::string message = "Total births cannot exceed 20,000";
    const int box = session.screenWith(message);
    // An assertion, because -1 turned into an index would be far outside the list of screens.
    ASSERT_GE(box, 0);
    // 25 rows is the forms' screen, so the box is drawn after the switch back from the taller
    // screen of the run.
    EXPECT_EQ(session.terminal.screens[static_cast<std::size_t>(box)].rows(), 25);
    EXPECT_EQ(session.desktop.activeForm(), "Result") << "Enter dismissed the box";
    EXPECT_EQ(session.text("Result", "Label16"), "20000");
    EXPECT_EQ(session.text("Result", "Label21"), "births limit");
    // Built from the state, as the tick at which the limit is reached depends on the random draws.
    // The seconds are whole: a remainder of ticks is dropped.
    EXPECT_EQ(session.text("Result", "Label22"),
              "Ended at tick " + std::to_string(session.program.state.tick) + " (" +
                  std::to_string(session.program.state.tick / ticksPerSecond) + " s)");
}

TEST_F(MainWindow, TheAnalysisToldAPressedEscFromTheCommandLinesUntil) {
    struct Case {
        std::optional<std::int32_t> until;
        const char* endedBy;
    };
    // Esc comes at tick 12 in all three. A limit of 12 is met first and is named as the cause; a
    // limit of 13 is not reached, so Esc is named as it is without a limit.
    for (const Case& c : {Case{std::nullopt, "Esc"}, Case{12, "--until"}, Case{13, "Esc"}}) {
        SCOPED_TRACE(c.endedBy);
        Session s;
        s.start();
        s.host.until = c.until;
        s.host.console.keys.assign(12, Key::other);
        s.host.console.keys.push_back(Key::esc);
        s.terminal.ctrl('R');
        s.play();
        EXPECT_EQ(s.text("Result", "Label21"), c.endedBy);
        EXPECT_EQ(s.text("Result", "Label22"), "Ended at tick 12 (2 s)");
        EXPECT_EQ(s.text("Result", "Label23"), "Doses given: 0");
    }
}

TEST_F(MainWindow, HelpTexts) {
    const std::string about =
        "This program simulates the growth of a colony of single cell bacteria, and the effect "
        "of an antibiotic. Each member of the colony is allowed to behave independently, as "
        "would happen in a biological situation. Any emergent behaviour of the colony as a "
        "whole stems from an evolutionary process, based on the ideas of mutation, exchange of "
        "genetic material and natural selection. A full description should accompany this "
        "software; if missing, contact the author.\r\r";
    const std::string shown = aboutText;
    EXPECT_EQ(shown.substr(0, about.size()), about);
    // From the end of the first paragraph on, the next '\r' must be the last character. The
    // closing paragraph may thus be reworded without touching this test, as long as it has no
    // break inside.
    EXPECT_EQ(shown.find('\r', about.size()), shown.size() - 1)
        << "the closing paragraph, then one line break";
    // Wrapped in a std::string so that the characters are compared and not two pointers.
    EXPECT_EQ(aboutTitle, std::string("About this program"));

    const Lines paragraphs = {
        "This program generally follows 'MS Windows' conventions. Mouse support is provided, "
        "but is disabled when the actual simulation is running. The <TAB> key is used to move "
        "between data entry fields, control buttons etc. ",
        "If a control button is highlighted, then it may be operated by pressing <ENTER> or "
        "<RETURN>. The menu bar is accessed with the <F10> key, or a menu at once with <ALT> "
        "and its highlighted letter. Highlighted characters indicate quick access by simply "
        "pressing the appropriate key. ",
        "There are also <CONTROL> key short cuts - these are shown on the drop down menus. "
        "Toggle on/off with the <SPACE> bar. ",
        "Drop-down selection lists may be activated by holding the <ALT> key and pressing "
        "<DOWN ARROW>. The arrow keys may then be used to highlight the desired item, followed "
        "by <ENTER> to select it. ",
        "When the simulation is runnning, the <F1> key is used to start the antibiotic "
        "regimen. The <ESC> key ends the simulation. All default parameter settings may be "
        "restored by selecting the default option from the 'Parameters' menu.",
    };
    std::string using_;
    for (const std::string& paragraph : paragraphs) {
        // Joined without a separator: the pieces bring their own trailing spaces and form one
        // flowing text, with a single '\r' at its very end.
        using_ += paragraph;
    }
    EXPECT_EQ(usingText, using_ + "\r");
    EXPECT_EQ(usingTitle, std::string("Using this program"));

    session.start();
    session.terminal.alt('H').type("a");
    session.play();
    // The frame on both sides of the words shows them to be the box's title, not the menu item of
    // the same name.
    EXPECT_TRUE(session.showed("─ About this program ─"));
    EXPECT_TRUE(session.showed("This program simulates the growth"));
}

// The prompt names F10 and Alt+letter, and so does the help; the rest of its words stay.
TEST_F(MainWindow, TheUsingTextNamesF10AndAltLetterForTheMenus) {
    session.start();
    session.terminal.alt('H').type("u");
    session.play();
    // The 74 cells leave 70 for text, after the frame and a space on each side; the first line
    // fills them exactly. A changed word can therefore move every line break after it.
    EXPECT_EQ(session.terminal.region(1, 3, 23, 74),
              (Lines{
                  "┌────────────────────────── Using this program ──────────────────────────┐",
                  "│                                                                        │",
                  "│ This program generally follows 'MS Windows' conventions. Mouse support │",
                  "│ is provided, but is disabled when the actual simulation is running.    │",
                  "│ The <TAB> key is used to move between data entry fields, control       │",
                  "│ buttons etc. If a control button is highlighted, then it may be        │",
                  "│ operated by pressing <ENTER> or <RETURN>. The menu bar is accessed     │",
                  "│ with the <F10> key, or a menu at once with <ALT> and its highlighted   │",
                  "│ letter. Highlighted characters indicate quick access by simply         │",
                  "│ pressing the appropriate key. There are also <CONTROL> key short cuts  │",
                  "│ - these are shown on the drop down menus. Toggle on/off with the       │",
                  "│ <SPACE> bar. Drop-down selection lists may be activated by holding the │",
                  "│ <ALT> key and pressing <DOWN ARROW>. The arrow keys may then be used   │",
                  "│ to highlight the desired item, followed by <ENTER> to select it. When  │",
                  "│ the simulation is runnning, the <F1> key is used to start the          │",
                  "│ antibiotic regimen. The <ESC> key ends the simulation. All default     │",
                  "│ parameter settings may be restored by selecting the default option     │",
                  "│ from the 'Parameters' menu.                                            │",
                  "│                                                                        │",
                  "│                               ╔════════╗                               │",
                  "│                               ║   OK   ║                               │",
                  "│                               ╚════════╝                               │",
                  "└────────────────────────────────────────────────────────────────────────┘",
              }));
}

// Every key of a run, as the README's table of them has it.
TEST_F(MainWindow, TheRunKeysListEveryKeyOfARun) {
    session.start();
    session.terminal.alt('H').type("r");
    session.play();
    // The box is as tall as its text needs and placed by its height on the 25 rows: 19 rows start
    // at (25 - 19) / 2 = 3, the 23 rows of the longer help at 1. Adding a line can move it.
    EXPECT_EQ(session.terminal.region(3, 3, 19, 74),
              (Lines{
                  "┌─────────────────────────────── Run keys ───────────────────────────────┐",
                  "│                                                                        │",
                  "│ While the colony runs:                                                 │",
                  "│                                                                        │",
                  "│ <F1> or <A>: starts the antibiotic regimen (<A> for terminals that     │",
                  "│ keep <F1> for their own help).                                         │",
                  "│ <ESC>: ends the run and shows the analysis.                            │",
                  "│ <P> or <SPACE>: pauses the run, and goes on; <F1> and <ESC> still work │",
                  "│ while paused.                                                          │",
                  "│ <+> and <->: a faster or slower pace: 1x (5 ticks a second), 2x, 5x,   │",
                  "│ 20x, 50x, 100x, and as fast as the screen allows. The run itself is    │",
                  "│ the same at any pace.                                                  │",
                  "│                                                                        │",
                  "│ Other keys do nothing.                                                 │",
                  "│                                                                        │",
                  "│                               ╔════════╗                               │",
                  "│                               ║   OK   ║                               │",
                  "│                               ╚════════╝                               │",
                  "└────────────────────────────────────────────────────────────────────────┘",
              }));
}

// Two lessons: one that starts its regimen by itself at tick 10 and its runs at 20 x, one that
// leaves F1 to the class and the pace at 1 x.
std::vector<Lesson> twoLessons() {
    Lesson early{
        "early-dose", "A dose at 2 s: the colony is hit before it has grown", {10}, {}, 20};
    // applyDefaults also fills a colony, which is of no use here. The dereferenced pointer gives
    // it one it can write to, and it is gone at the end of the statement.
    applyDefaults(early.values.params, *std::make_unique<Colony>(makeColony()));
    // Differs from the default of 10000, so that a test can see whether this lesson's values are
    // in force.
    early.values.params.peakLevel = 12345;
    // The position first and then the genome, both unlike the default seed.
    early.values.seed = {2020, 2221, 0, 0};
    // The pace is left out and comes to 1. The peak level stays at its default, so tests tell this
    // lesson by its name.
    Lesson free{"free-hand", "Press F1 when you like", {}, {}};
    applyDefaults(free.values.params, *std::make_unique<Colony>(makeColony()));
    free.values.params.doseCount = 2;
    free.values.seed = {1340, 2220, 0, 0};
    return {early, free};
}

TEST_F(MainWindow, LessonsListsThePresetsWithTheChosenOnesDescription) {
    session.program.lessons = twoLessons();
    session.start();
    // The list opens on the first lesson and Down moves to the second. Without an Enter the dialog
    // stays open, and the description has followed the choice before it is confirmed.
    session.terminal.alt('P').type("l").key(Code::down);
    session.play();
    EXPECT_EQ(session.desktop.activeForm(), "Lessons");
    EXPECT_EQ(session.terminal.region(4, 10, 16, 60),
              (Lines{
                  "┌─────────────────────────Lessons──────────────────────────┐",
                  "│                                                          │",
                  "│  Lesson :  free-hand              ↓                      │",
                  "│                                                          │",
                  "│ ┌Description───────────────────────────────────────────┐ │",
                  "│ │ Press F1 when you like                               │ │",
                  "│ │                                                      │ │",
                  "│ │ Press F1 to start the antibiotic.                    │ │",
                  "│ │                                                      │ │",
                  "│ │                                                      │ │",
                  "│ └──────────────────────────────────────────────────────┘ │",
                  "│                                                          │",
                  "│            ╔════════════╗    ┌────────────┐              │",
                  "│            ║     OK     ║    │   Cancel   │              │",
                  "│            ╚════════════╝    └────────────┘              │",
                  "└──────────────────────────────────────────────────────────┘",
              }));
}

// The run takes a lesson's ticks in any order: the dialog tells them in time order, once each,
// and counts those past what its box holds rather than cut the sentence.
TEST_F(MainWindow, LessonsTellsTheRegimenInTimeOrderWithinItsBox) {
    struct Case {
        std::vector<std::int32_t> ticks;
        Lines shown;
    };
    std::vector<std::int32_t> many;
    // 32 ticks from 8000 down to 250, the reverse of the order in which they must be told.
    for (std::int32_t tick = 8000; tick > 0; tick -= 250) {
        many.push_back(tick);
    }
    // At 5 ticks a second 375, 750 and 1500 become 75 s, 150 s and 300 s, with the second 375
    // dropped. Of the 32 ticks 13 fit, from 50 s to 650 s, which leaves 19 to be counted.
    const Case cases[] = {
        {{1500, 375, 750, 375},
         {"The antibiotic starts by itself at 75 s, 150 s, 300", "s, at any pace.", ""}},
        {many,
         {"The antibiotic starts by itself at 50 s, 100 s, 150",
          "s, 200 s, 250 s, 300 s, 350 s, 400 s, 450 s, 500 s,",
          "550 s, 600 s, 650 s and 19 times more, at any pace."}},
    };
    for (const Case& c : cases) {
        Session s;
        s.program.lessons = twoLessons();
        s.program.lessons[0].regimenAt = c.ticks;
        s.start();
        s.terminal.alt('P').type("l");
        s.play();
        Lines label = s.terminal.region(9, 14, 5, 52);
        for (std::string& line : label) {
            // Cuts the padding at the right. On a blank row find_last_not_of gives npos, and npos
            // + 1 wraps to 0, so the whole row is erased and compares equal to "".
            line.erase(line.find_last_not_of(' ') + 1);
        }
        EXPECT_EQ(label, (Lines{"A dose at 2 s: the colony is hit before it has grown", "",
                                c.shown[0], c.shown[1], c.shown[2]}))
            << c.ticks.size() << " ticks";
    }
}

TEST_F(MainWindow, ALessonSetsTheParametersAndTheMainWindowNamesIt) {
    session.program.lessons = twoLessons();
    session.program.params.outputIntervalTicks = 25;
    session.start();
    // Set after the start, which clears both, to stand for a log the user had switched on before
    // choosing a lesson.
    session.program.params.outputEnabled = 1;
    session.program.params.outputIntervalTicks = 25;
    session.host.console.keys.assign(12, Key::other);
    session.host.console.keys.push_back(Key::esc);
    session.terminal.alt('P').type("l").key(Code::enter);
    session.play();
    EXPECT_EQ(session.program.params.peakLevel, 12345);
    EXPECT_EQ(session.program.params.outputEnabled, 1) << "the session's run log stays";
    EXPECT_EQ(session.program.params.outputIntervalTicks, 25);
    // The lesson's seed goes into entry 1, where a run starts, and into the seed slot, from which
    // entry 1 is put back after a run.
    EXPECT_EQ(session.program.colony[1].position, 2020);
    EXPECT_EQ(session.program.colony[seedSlot].genome, 2221);
    // The two rows above the prompt, blank without a lesson, hold the lesson's name and
    // description, wrapped at the width of the window.
    EXPECT_EQ(session.terminal.region(3, 13, 18, 51),
              (Lines{
                  "┌──────────────── ☻ Selvagorium ☻ ────────────────┐",
                  "│ Parameters  Run  Help                           │",
                  "│                                                 │",
                  "│                                                 │",
                  "│               Key to bug symbols                │",
                  "│               ══════════════════                │",
                  "│             Normal bacteria    : o              │",
                  "│             Resistant bacteria : o              │",
                  "│             Asexual division 1 : 0              │",
                  "│             Asexual division 2 : Θ              │",
                  "│             Asexual division 3 : 8              │",
                  "│             Conjugation        : ☻              │",
                  "│             Death - natural    : *              │",
                  "│             Death - lysis      : ε              │",
                  "│Lesson early-dose: A dose at 2 s: the colony is  │",
                  "│hit before it has grown                          │",
                  "│Press F10 or Alt+letter for a menu.              │",
                  "└─────────────────────────────────────────────────┘",
              }));
}

TEST_F(MainWindow, ALessonsRunStartsItsRegimenByItselfAndSaysWhen) {
    session.program.lessons = twoLessons();
    session.start();
    // Twelve ticks, so the run goes beyond tick 10, where the lesson starts its regimen.
    session.host.console.keys.assign(12, Key::other);
    session.host.console.keys.push_back(Key::esc);
    session.terminal.alt('P').type("l").key(Code::enter).ctrl('R');
    session.play();
    EXPECT_EQ(session.host.lessonRegimen, (std::vector<std::int32_t>{10}));
    // The run first announces the coming dose, 10 ticks at 5 a second being 2 s, and then reports
    // it as given.
    EXPECT_EQ(session.host.console.prompts, (Lines{"F1 at 2 s", "Antibiotic on"}));
    EXPECT_EQ(session.program.state.regimenStarts, (std::vector<std::int32_t>{10}));
    EXPECT_EQ(session.text("Result", "Label18"), "Regimen at tick 10 (2 s)");
}

TEST_F(MainWindow, CancelLeavesTheLessonAndDefaultIsNoLesson) {
    struct Case {
        const char* what;
        std::function<void(MemoryTerminal&)> keys;
        const char* lesson;  // in use afterwards, or none
        int peakLevel;
        // Starting the program tells the host nothing, so the list begins with the first choice
        // made.
        std::vector<std::string> told;  // to the host
    };
    const auto choose = [](MemoryTerminal& t) { t.alt('P').type("l").key(Code::enter); };
    const Case cases[] = {
        {"OK", choose, "early-dose", 12345, {"early-dose"}},
        {"Cancel after another choice",
         [&](MemoryTerminal& t) {
             choose(t);
             // Moves to the other lesson and leaves with Esc: the first stays in use, and the host
             // is not told a second time.
             t.alt('P').type("l").key(Code::down).key(Code::esc);
         },
         "early-dose",
         12345,
         {"early-dose"}},
        {"the second lesson",
         [](MemoryTerminal& t) { t.alt('P').type("l").key(Code::down).key(Code::enter); },
         "free-hand",
         10000,
         {"free-hand"}},
        {"Default",
         [&](MemoryTerminal& t) {
             choose(t);
             t.ctrl('D');
         },
         nullptr,
         10000,
         {"early-dose", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDirectory fresh("selva-penmen");
        Session s;
        s.program.lessons = twoLessons();
        s.start();
        c.keys(s.terminal);
        s.play();
        EXPECT_EQ(s.desktop.activeForm(), "penmen");
        EXPECT_EQ(s.program.lesson ? s.program.lesson->name : "", c.lesson ? c.lesson : "");
        // The main window's lesson label has text exactly when a lesson is in use.
        EXPECT_EQ(s.text("penmen", "Label20").empty(), c.lesson == nullptr);
        EXPECT_EQ(s.program.params.peakLevel, c.peakLevel);
        EXPECT_EQ(s.host.lessonsTold, c.told);
    }
}

// --preset: the main window names the lesson from the start, and its runs start its regimen.
TEST_F(MainWindow, ALessonFromTheCommandLineIsInUseFromTheStart) {
    const std::vector<Lesson> lessons = twoLessons();
    session.program.lessons = lessons;
    // All three are set before the start, because the load step is what fills the parameters and
    // the window's lesson line.
    session.program.start = lessons[0].values;
    session.program.lesson = lessons[0];
    session.start();
    EXPECT_EQ(session.program.params.peakLevel, 12345);
    EXPECT_EQ(session.text("penmen", "Label20"), lessonLine(lessons[0]));
    session.terminal.ctrl('R');
    session.play();
    EXPECT_EQ(session.host.lessonRegimen, (std::vector<std::int32_t>{10}));
    EXPECT_EQ(session.host.lessonPace, 20);
}

// A run goes at the pace of the lesson in use, and at 1 x without one.
TEST_F(MainWindow, EachRunStartsAtItsLessonsPace) {
    struct Case {
        const char* what;
        std::function<void(MemoryTerminal&)> keys;
        int pace;
    };
    const Case cases[] = {
        {"no lesson", [](MemoryTerminal&) {}, 1},
        {"a lesson with a pace", [](MemoryTerminal& t) { t.alt('P').type("l").key(Code::enter); },
         20},
        {"a lesson without one",
         [](MemoryTerminal& t) { t.alt('P').type("l").key(Code::down).key(Code::enter); }, 1},
        {"Default after a lesson",
         [](MemoryTerminal& t) { t.alt('P').type("l").key(Code::enter).ctrl('D'); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDirectory fresh("selva-penmen");
        Session s;
        s.program.lessons = twoLessons();
        s.start();
        c.keys(s.terminal);
        s.terminal.ctrl('R');
        s.play();
        // The pace is known to come from this one run: the host's field starts at 0, which none of
        // the cases expects.
        EXPECT_EQ(s.host.opened, 1);
        EXPECT_EQ(s.host.lessonPace, c.pace);
    }
}

TEST_F(MainWindow, WithoutPresetsLessonsSaysWhy) {
    session.program.lessonsRefusal = "presets.toml: No such file or directory";
    session.start();
    // The Enter closes the message box that appears in place of the list.
    session.terminal.alt('P').type("l").key(Code::enter);
    session.play();
    EXPECT_TRUE(session.showed("presets.toml: No such file or directory"));
    EXPECT_EQ(session.desktop.activeForm(), "penmen");
    EXPECT_FALSE(session.program.lesson);
}

TEST(Lessons, APresetWhoseValuesAreRefusedRefusesTheListAsPresetDoes) {
    const TempDirectory scratch("selva-lessons");
    // The scratch directory has become the current one, so the presets are changed in a copy and
    // the built ones stay as they are.
    const std::filesystem::path dir = std::filesystem::current_path();
    std::filesystem::copy(SELVA_BUILD_PRESET_DIR, dir, std::filesystem::copy_options::recursive);
    {
        // The block closes the file before the lessons are read from the same directory.
        ParameterFile file;
        openParameterFile(file, (dir / "full-course.dat").string());
        Parameters params;
        Colony colony = makeColony();
        loadParameters(file, params, colony);
        // Equal ends break the rule that the stages rise. The rest was loaded from the preset and
        // is written back unchanged, so this is the one value to be refused.
        params.stage2End = params.stage1End;
        saveParameters(file, params, colony);
    }
    Program program;
    readLessons(program, dir);
    // One refused preset empties the whole list, not just its own entry.
    EXPECT_TRUE(program.lessons.empty());
    // The refusal has to name the file and, below, the value, so that whoever edited the preset
    // can find it.
    EXPECT_NE(program.lessonsRefusal.find("full-course.dat"), std::string::npos)
        << program.lessonsRefusal;
    EXPECT_NE(program.lessonsRefusal.find("stage2End"), std::string::npos)
        << program.lessonsRefusal;
}

}  // namespace
}  // namespace selva::testing
