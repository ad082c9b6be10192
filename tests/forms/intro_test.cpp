/*
 * Checks the opening screen of the program: its table, its drawn text and colours, which input
 * takes the user on, and the version it names. The fixture puts the intro on a desktop over a
 * memory terminal next to a bare main window, so that leaving the intro can be seen as one load of
 * that window. The input tests script their keys or clicks first and then run the desktop, which
 * plays them and returns when they run out; what is loaded or shown afterwards is the result.
 */
#include "ui/forms/intro.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/version.hpp"
#include "support/memory_terminal.hpp"
#include "ui/forms/help_texts.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/form_check.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Lines = std::vector<std::string>;

// The intro on a desktop, with a stand-in main window that notes its load.
struct Start {
    // The intro is shown last, once the window it leads to has been added. The load handler keeps
    // a pointer to this object, so a Start has to stay where it was built.
    Start() {
        desktop.add(introForm(program));
        FormTable main{"penmen", "", 3, 13, 18, 51, 1, 1, 14, false, {}};
        desktop.add({main, {{"penmen", Trigger::load, [this](Ui&) { ++mainLoads; }}}});
        desktop.show("Intro", ShowMode::modeless);
    }

    MemoryTerminal terminal;
    Program program;
    Desktop desktop{terminal};
    int mainLoads = 0;
};

TEST(Intro, TableHoldsTogether) {
    Program program;
    EXPECT_EQ(checkForm(introForm(program)), Lines{});
}

TEST(Intro, Screen) {
    Start start;
    // No keys are scripted, so the run draws the intro and ends there.
    start.desktop.run();
    EXPECT_EQ(start.terminal.region(2, 15, 21, 46),
              (Lines{
                  "┌────────────────────────────────────────────┐",
                  "│            ┌─────────────────┐             │",
                  "│            │ ☻ Selvagorium ☻ │             │",
                  "│            └─────────────────┘             │",
                  "│                                            │",
                  "│      ┌──────────────────────────────┐      │",
                  "│      │Artificial-life simulation    │      │",
                  "│      │Selvagorium team, v0.2.0, 2026│      │",
                  "│      └──────────────────────────────┘      │",
                  "│                                            │",
                  "│  ┌──────────────────────────────────────┐  │",
                  "│  │Free to copy and share for teaching.  │  │",
                  "│  │Send comments and bug reports to the  │  │",
                  "│  │Selvagorium project.                  │  │",
                  "│  │                                      │  │",
                  "│  └──────────────────────────────────────┘  │",
                  "│                                            │",
                  "│        ┌───────────────────────────┐       │",
                  "│        │ Press <ENTER> to continue │       │",
                  "│        └───────────────────────────┘       │",
                  "└────────────────────────────────────────────┘",
              }));
    // The title yellow on cyan, the subtitle blue on cyan, the notice black on cyan, the focused
    // button inverted.
    EXPECT_EQ(start.terminal.colourRegion(4, 29, 1, 1)[0], "e3");
    // Each cell is two hex digits, foreground first: 1 on 3 is blue on cyan.
    EXPECT_EQ(start.terminal.colourRegion(8, 24, 1, 1)[0], "13");
    EXPECT_EQ(start.terminal.colourRegion(13, 19, 1, 1)[0], "03");
    EXPECT_EQ(start.terminal.colourRegion(20, 25, 1, 1)[0], "70");
}

TEST(Intro, OnlyItsButtonLeadsToTheMainWindow) {
    struct Case {
        const char* what;
        std::function<void(MemoryTerminal&)> input;
        bool mainWindow;
    };
    const Case cases[] = {
        {"Enter", [](MemoryTerminal& t) { t.key(Code::enter); }, true},
        {"Space", [](MemoryTerminal& t) { t.type(" "); }, true},
        {"a click on the button", [](MemoryTerminal& t) { t.click(19, 30); }, true},
        {"Tab keeps the focus on the button, then Enter",
         [](MemoryTerminal& t) { t.key(Code::tab).key(Code::enter); }, true},
        {"Esc", [](MemoryTerminal& t) { t.key(Code::esc); }, false},
        {"a click where a control box would be", [](MemoryTerminal& t) { t.click(2, 17); }, false},
        {"F10", [](MemoryTerminal& t) { t.fkey(10); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start start;
        c.input(start.terminal);
        start.desktop.run();
        EXPECT_EQ(start.desktop.isLoaded("Intro"), !c.mainWindow);
        EXPECT_EQ(start.desktop.isShown("penmen"), c.mainWindow);
        // A count of 1 also shows that the main window was loaded once, not twice.
        EXPECT_EQ(start.mainLoads, c.mainWindow ? 1 : 0);
    }
}

// --version prints the same SELVA_VERSION: the intro and About must not name another.
TEST(Intro, IntroAndAboutNameTheProgramsVersion) {
    Program program;
    const FormDefinition intro = introForm(program);
    // Found by its place in the table: putting a control ahead of it moves the credits to another
    // index.
    const std::string credits = intro.table.controls[1].caption;
    // The literals join the macro at compile time, here into ", v0.2.0, "; the screen test spells
    // that version out, so a new version means changing its expected lines too.
    EXPECT_NE(credits.find(", v" SELVA_VERSION ", "), std::string::npos) << credits;
    EXPECT_NE(std::string(aboutText).find("Selvagorium " SELVA_VERSION " ("), std::string::npos);
}

}  // namespace
}  // namespace selva::testing
