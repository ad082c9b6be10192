#include <gtest/gtest.h>

#include "toolkit/desktop_fixture.hpp"

namespace selva::testing {
namespace {

using Lines = std::vector<std::string>;

class Drawing : public DesktopTest {
  protected:
    // The form as it first appears, cut out of the screen.
    Lines firstScreen(const std::string& form) {
        desktop.show(form, ShowMode::modeless);
        desktop.run();
        const FormTable& t = desktop.load(form).table();
        return terminal.region(t.top, t.left, t.height, t.width);
    }
};

TEST_F(Drawing, SingleBorderFrameLabelsTextBoxesAndButtons) {
    EXPECT_EQ(firstScreen("Penv"),
              (Lines{
                  "┌[■]──Antibiotic parameters─────┐", "│                               │",
                  "│   Peak level     : 1000       │", "│                               │",
                  "│ ┌100% kill levels───────────┐ │", "│ │ Normal bugs    : 20       │ │",
                  "│ │                           │ │", "│ └───────────────────────────┘ │",
                  "│                               │", "│                               │",
                  "│                               │", "│                               │",
                  "│                               │", "│                               │",
                  "│                               │", "│  ╔══════╗  ┌──────┐  ┌──────┐ │",
                  "│  ║  OK  ║  │Cancel│  │ Help │ │", "│  ╚══════╝  └──────┘  └──────┘ │",
                  "└───────────────────────────────┘",
              }));
    // The form's border in its foreground, the frame's in its own grey; the focused OK lit.
    EXPECT_EQ(terminal.colourRegion(6, 23, 1, 3)[0], "f78787");
    EXPECT_EQ(terminal.colourRegion(18, 25, 1, 8)[0], "0770707070707007");
    EXPECT_EQ(terminal.colourRegion(18, 35, 1, 8)[0], "0707070707070707");
}

TEST_F(Drawing, DoubleBorderAndCheckBox) {
    EXPECT_EQ(firstScreen("Interval"), (Lines{
                                           "╔[■]════Output file════════╗",
                                           "║                          ║",
                                           "║  [ ] Output file enable  ║",
                                           "║                          ║",
                                           "║  Interval secs:          ║",
                                           "║                          ║",
                                           "║  ╔════════╗  ┌────────┐  ║",
                                           "║  ║   OK   ║  │  Help  │  ║",
                                           "║  ╚════════╝  └────────┘  ║",
                                           "╚══════════════════════════╝",
                                       }));
    // The check box has the focus: its caption is lit, its mark is not.
    EXPECT_EQ(terminal.colourRegion(9, 28, 1, 6)[0], "070707077070");
    // The empty text box still shows its six cells.
    EXPECT_EQ(terminal.colourRegion(11, 42, 1, 8)[0], "0703030303030307");
}

TEST(DrawingTextBoxes, AnEmptyBoxStandsOutOnAnyBackground) {
    struct Case {
        std::uint8_t bg, fg;  // the text box's own colours
        const char* cell;     // as drawn: text colour, then background
    };
    // Cyan exists on 8-colour terminals, where a bright background does not.
    const Case cases[] = {
        {7, 0, "03"},   // a dialog's field: black on cyan
        {1, 14, "e3"},  // yellow text on blue keeps its colour
        {3, 0, "07"},   // a box that is cyan already turns white
        {11, 0, "07"},  // and so does bright cyan, cyan on 8 colours
        {7, 3, "03"},   // cyan text would vanish on cyan: black
        {7, 11, "03"},  // bright cyan text too
        {0, 15, "f3"},  // on black
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bg) + "/" + std::to_string(c.fg));
        MemoryTerminal terminal;
        Desktop desktop{terminal};
        FormTable table{"Box", "Box", 5, 5, 5, 20, 1, c.bg, c.fg, false, {}};
        table.controls = {{ControlKind::textBox, "Text1", 1, "", 1, 2, 1, 6, 1, c.bg, c.fg, ""}};
        desktop.add({std::move(table), {}});
        desktop.show("Box", ShowMode::modeless);
        desktop.run();
        std::string field;
        for (int i = 0; i < 6; ++i) {
            field += c.cell;
        }
        EXPECT_EQ(terminal.colourRegion(7, 8, 1, 6)[0], field);
    }
}

TEST_F(Drawing, ComboBoxesShowTheSelectedItemAndTheirButton) {
    const Lines seed = firstScreen("Seed");
    EXPECT_EQ(Lines(seed.begin() + 7, seed.begin() + 11),
              (Lines{
                  "│  Lifespan : Medium                ↓  │",
                  "│                                      │",
                  "│                                      │",
                  "│  Resistant: No     ↓                 │",
              }));
    EXPECT_EQ(terminal.colourRegion(11, 56, 1, 2)[0], "0770");
}

TEST_F(Drawing, BorderedLabelAndWideButton) {
    EXPECT_EQ(firstScreen("Intro"), (Lines{
                                        "┌[■]─────────────────────────────────────────┐",
                                        "│            ┌─────────────────┐             │",
                                        "│            │ ☻ Selvagorium ☻ │             │",
                                        "│            └─────────────────┘             │",
                                        "│                                            │",
                                        "│        ┌───────────────────────────┐       │",
                                        "│        │ Press <ENTER> to continue │       │",
                                        "│        └───────────────────────────┘       │",
                                        "└────────────────────────────────────────────┘",
                                    }));
    EXPECT_EQ(terminal.colourRegion(4, 28, 1, 2)[0], "e3e3");
}

TEST_F(Drawing, MenuBarUnderTheTopBorderAndNoControlBox) {
    const Lines main = firstScreen("Main");
    EXPECT_EQ(Lines(main.begin(), main.begin() + 2),
              (Lines{
                  "┌─────────────────── ☻ Main ☻ ────────────────────┐",
                  "│ Parameters  Run  Help                           │",
              }));
    // The client area starts under the bar: row 14 of the form's 15 is the prompt line.
    EXPECT_EQ(main[16], "│Press F10 or Alt+letter for a menu.              │");
    EXPECT_EQ(main[6], "│             Normal bacteria    : Θ              │");
    // Access letters stand out on the bar.
    EXPECT_EQ(terminal.colourRegion(4, 14, 1, 3)[0], "074707");
}

TEST(DrawingClipped, AControlThatOverhangsItsContainerIsCutAtTheBorder) {
    Log log;
    FormDefinition penv = antibioticForm(log);
    penv.table.controls[1].width = 40;  // Label1, in Frame1
    penv.table.controls[1].caption = std::string(40, 'x');
    MemoryTerminal terminal;
    Desktop desktop{terminal};
    desktop.add(std::move(penv));
    desktop.show("Penv", ShowMode::modeless);
    desktop.run();
    // The label starts a column in; the text box over it is drawn after it.
    EXPECT_EQ(terminal.region(7, 24, 1, 31)[0], "│ " + std::string(17, 'x') + "20      x│ │");
}

TEST_F(Drawing, WindowsAreDrawnInStackOrderOnBlack) {
    desktop.show("Main", ShowMode::modeless);
    desktop.show("Interval", ShowMode::modeless);
    desktop.run();
    EXPECT_EQ(terminal.region(7, 10, 3, 20), (Lines{
                                                 "   │           ╔[■]═",
                                                 "   │           ║    ",
                                                 "   │           ║  [ ",
                                             }));
    EXPECT_EQ(terminal.colourRegion(0, 0, 1, 2)[0], "7070");
}

}  // namespace
}  // namespace selva::testing
