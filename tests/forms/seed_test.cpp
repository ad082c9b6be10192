/*
 * Drives the seed dialog with scripted keys and clicks over a memory terminal, then checks the
 * recorded screens, the controls and the two colony entries that the dialog writes. A test builds
 * a Dialog, may change its program with setSeed, and calls open, which fills the fields from the
 * colony. Keys are queued and take effect when run plays them, so stored results are read after
 * run. A position is row * 100 + column: 1340 is row 13, column 40. A genome holds one decimal
 * digit each for motility, lifespan, breeder and resistance, from the left.
 */
#include "ui/forms/seed.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialog_session.hpp"
#include "ui/toolkit/form_check.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Lines = std::vector<std::string>;

// Both texts are matched against what the dialog shows, so they must equal its wording letter for
// letter.
const std::string rowMessage = "Row out of range";
const std::string columnMessage = "Column out of range";

// Variant names stand in the lists padded with blanks to 20 characters, while "No" and "Yes" are
// not padded, so expected names go through here. "Normal" gains 14 blanks; a name longer than 20
// would be cut.
std::string full(std::string name) {
    name.resize(20, ' ');
    return name;
}

// The dialog over the memory terminal, with the default parameters.
class Dialog : public DialogSession {
  public:
    Dialog() : DialogSession("Seed", seedForm) {}

    // Fills both entries alike, so a test does not depend on which of them the dialog loads from.
    // Call it before open: a change to the colony while the dialog is up does not reach its
    // fields.
    void setSeed(std::int16_t position, std::int16_t genome) {
        for (const int entry : {1, seedSlot}) {
            program.colony[static_cast<std::size_t>(entry)].position = position;
            program.colony[static_cast<std::size_t>(entry)].genome = genome;
        }
    }
    // Modeless, so the call returns with the dialog up, and the test can read controls or queue
    // keys before run.
    void open() { desktop.show("Seed", ShowMode::modeless); }
    // Plays the scripted keys until the dialog closes or they run out.
    void run() { desktop.run(); }

    // From OK, Tab selects the row and then the column, so typing replaces them.
    void enterPosition(const std::string& row, const std::string& column) {
        // Must start from OK and ends in the column field, two steps further on. A choose that
        // follows needs two backTab presses first, since it counts its steps from OK.
        for (const std::string& text : {row, column}) {
            terminal.key(Code::tab);
            typeOver(text);
        }
    }
    // Picks entry k (0 = top) of the list `tabs` steps from OK, and goes back to OK.
    void choose(int tabs, int k) {
        for (int i = 0; i < tabs; ++i) {
            terminal.key(Code::tab);
        }
        // Three Ups reach the top from the last of three entries, and spare ones stay there, so
        // the k Downs end on entry k whatever was selected before. For k = 1 the motility list
        // goes to Rambler, then to Snail.
        terminal.key(Code::openList).key(Code::up).key(Code::up).key(Code::up);
        for (int i = 0; i < k; ++i) {
            terminal.key(Code::down);
        }
        // This Enter only closes the list on the chosen entry. Storing it takes another Enter once
        // the focus is back on OK.
        terminal.key(Code::enter);
        for (int i = 0; i < tabs; ++i) {
            terminal.key(Code::backTab);
        }
    }
    // Steps from OK, as choose takes them; row and column are steps 1 and 2. This is the order on
    // the screen, not that of the genome digits, where motility comes before lifespan and breeder.
    static constexpr int lifespanList = 3;
    static constexpr int breederList = 4;
    static constexpr int motilityList = 5;
    static constexpr int resistanceList = 6;

    // Reads the list from top to bottom, the order in which choose counts entries. An index here
    // is a place in the sorted list, not a variant number.
    Lines items(const std::string& list) {
        Lines all;
        for (int k = 0; k < control(list).itemCount(); ++k) {
            all.push_back(control(list).item(k));
        }
        return all;
    }
    // In screen order: lifespan, breeder, motility, resistance.
    Lines selections() {
        return {control("Combo1").text(), control("Combo2").text(), control("Combo3").text(),
                control("Combo4").text()};
    }
    // OK has to write the same seed to entry 1 and to seedSlot, so the tests check start and kept
    // together.
    const Bacterium& start() const { return program.colony[1]; }
    const Bacterium& kept() const { return program.colony[seedSlot]; }

    // The row and column messages shown, in order.
    Lines messages() const { return DialogSession::messages({rowMessage, columnMessage}); }

    // The first screen that shows the text, as a message box comes up.
    int screenShowing(const std::string& text) const {
        // The index returned is what region takes as its last argument. It is -1 when no screen
        // has the text, so callers assert on it before they use it.
        for (std::size_t s = 0; s < terminal.screens.size(); ++s) {
            for (const std::string& line : textLines(terminal.screens[s])) {
                if (line.find(text) != std::string::npos) {
                    return static_cast<int>(s);
                }
            }
        }
        return -1;
    }
};

TEST(SeedDialog, TableHoldsTogether) {
    Program program;
    // checkForm returns its complaints as lines, so an empty list means that the form's table is
    // consistent.
    EXPECT_EQ(checkForm(seedForm(program)), Lines{});
}

TEST(SeedDialog, OpensOnTheDefaultSeed) {
    Dialog dialog;
    dialog.open();
    // With no keys queued, run comes back with the dialog still open and its first screen recorded
    // as number 0.
    dialog.run();
    // The arguments are top row, left column, height, width and screen number: 16 rows of 40
    // cells, with the corner at row 5, column 21.
    EXPECT_EQ(dialog.terminal.region(5, 21, 16, 40, 0),
              (Lines{
                  "┌─────────────────Seed─────────────────┐",
                  "│                                      │",
                  "│  Row      : 13                       │",
                  "│  Column   : 40                       │",
                  "│                                      │",
                  "│  Genes                               │",
                  "│  ─────                               │",
                  "│  Lifespan : Three score and ten   ↓  │",
                  "│  Breeder  : Normal                ↓  │",
                  "│  Motility : Rambler               ↓  │",
                  "│  Resistant: No     ↓                 │",
                  "│                                      │",
                  "│ ╔════════╗   ┌────────┐   ┌────────┐ │",
                  "│ ║   OK   ║   │ Cancel │   │  Help  │ │",
                  "│ ╚════════╝   └────────┘   └────────┘ │",
                  "└──────────────────────────────────────┘",
              }));
    // "Genes" in blue on white across its nine cells.
    EXPECT_EQ(dialog.terminal.colourRegion(10, 21, 1, 14, 0),
              Lines{"0707071717171717171717170707"});
    // These are the variants of genome 2220: lifespan 2, breeder 2, motility 2 and resistance 0.
    EXPECT_EQ(dialog.selections(),
              (Lines{full("Three score and ten"), full("Normal"), full("Rambler"), "No"}));
    // The other tests count their Tab presses from here, so a change of the first focus would
    // shift them all.
    EXPECT_EQ(dialog.focused(), "Command1");
    EXPECT_TRUE(dialog.desktop.isShown("Seed"));
}

// The lists sort by name while the genome stores the variant number, so the two orders differ.
// Lifespan variants 1, 2, 3 are Longevity, Three score and ten, Quickfader, but the list shows
// them as 1, 3, 2.
TEST(SeedDialog, ListsAreSortedAndOkTakesTheVariantByName) {
    Dialog dialog;
    dialog.open();
    EXPECT_EQ(dialog.items("Combo1"),
              (Lines{full("Longevity"), full("Quickfader"), full("Three score and ten")}));
    EXPECT_EQ(dialog.items("Combo2"), (Lines{full("Normal"), full("Prolific"), full("Slow")}));
    EXPECT_EQ(dialog.items("Combo3"), (Lines{full("Rambler"), full("Snail"), full("Speedy")}));
    EXPECT_EQ(dialog.items("Combo4"), (Lines{"No", "Yes"}));

    // One choice made on a fresh dialog, and the genome expected after OK.
    struct Case {
        int list;
        int entry;
        std::int16_t genome;
    };
    // Each row starts from 2220 and may change only the digit of its own list. Motility entry 1 is
    // Snail, variant 3, hence 3220; breeder entry 2 is Slow, variant 1, hence 2210. Rows that
    // expect 2220 pick the entry already selected.
    const Case cases[] = {
        {Dialog::motilityList, 0, 2220},   {Dialog::motilityList, 1, 3220},
        {Dialog::motilityList, 2, 1220},   {Dialog::lifespanList, 0, 2120},
        {Dialog::lifespanList, 1, 2320},   {Dialog::breederList, 1, 2230},
        {Dialog::breederList, 2, 2210},    {Dialog::resistanceList, 1, 2221},
        {Dialog::resistanceList, 0, 2220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "list " << c.list << " entry " << c.entry);
        // A new dialog for each case, as OK stores into the program and would change the starting
        // genome of the next one.
        Dialog d;
        d.open();
        d.choose(c.list, c.entry);
        d.terminal.key(Code::enter);
        d.run();
        // An accepted OK unloads the form; only then are the stored values compared.
        EXPECT_FALSE(d.desktop.isLoaded("Seed"));
        EXPECT_EQ(d.start().genome, c.genome);
        EXPECT_EQ(d.kept().genome, c.genome);
        // Choosing a gene must leave the position alone, though OK stores both.
        EXPECT_EQ(d.start().position, 1340);
    }
}

// The row is judged before the column, so "0" and "0" give the row message alone. A refusal leaves
// the dialog open, with the typed text in place and the stored position as it was.
TEST(SeedDialog, RowAndColumnAreCheckedInTurnAndARefusedFieldKeepsItsText) {
    struct Case {
        std::string row;
        std::string column;
        std::string message;  // empty: accepted
        std::int16_t position;
    };
    // Rows run from 1 to 49 and columns from 1 to 80, tested before rounding, so 0.99 and 80.5 are
    // refused. Blanks are skipped and reading stops at the first other character: " 1 3" is 13 and
    // "12abc" is 12. The combined code is checked again: 1.2 * 100 + 80 = 200 has column 0, and
    // 1.01 * 100 + 80 = 181 has column 81, so both get the column message although each field
    // alone is in range.
    const Case cases[] = {
        {"1", "1", "", 101},
        {"49", "80", "", 4980},
        {"013", "040", "", 1340},
        {"12abc", "5", "", 1205},
        {" 1 3", "4 0", "", 1340},
        {"0", "40", rowMessage, 0},
        {"50", "40", rowMessage, 0},
        {"0", "0", rowMessage, 0},
        {"", "40", rowMessage, 0},
        {"abc", "40", rowMessage, 0},
        {"-5", "40", rowMessage, 0},
        {"0.99", "40", rowMessage, 0},
        {"49.01", "40", rowMessage, 0},
        {"13", "0", columnMessage, 0},
        {"13", "81", columnMessage, 0},
        {"13", "", columnMessage, 0},
        {"13", "x", columnMessage, 0},
        {"13", "80.5", columnMessage, 0},
        // Fractions round twice, halves to even, into a code that must still be in the world.
        {"13", "40.5", "", 1340},
        {"13", "41.5", "", 1342},
        {"49", "79.6", "", 4980},
        {"13.4", "5", "", 1345},
        {"13.004", "40", "", 1340},
        {"1.2", "80", columnMessage, 0},
        {"1.01", "80", columnMessage, 0},
        {"13.5", "40", columnMessage, 0},
        {"48.5", "50", columnMessage, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row \"" + c.row + "\" column \"" + c.column + "\"");
        Dialog dialog;
        dialog.open();
        dialog.enterPosition(c.row, c.column);
        // The focus is in the column field, yet Enter acts as OK there.
        dialog.terminal.key(Code::enter);
        // An accepted position closes the dialog at once, so there is no message box to answer and
        // no second Enter to queue.
        if (c.message.empty()) {
            dialog.run();
            EXPECT_EQ(dialog.messages(), Lines{});
            EXPECT_EQ(dialog.terminal.beeps, 0);
            EXPECT_FALSE(dialog.desktop.isLoaded("Seed"));
            EXPECT_EQ(dialog.start().position, c.position);
            EXPECT_EQ(dialog.kept().position, c.position);
            continue;
        }
        // Answers the message box. Both keys have to be queued before run, which plays them in one
        // go.
        dialog.terminal.key(Code::enter);
        dialog.run();
        EXPECT_EQ(dialog.messages(), Lines{c.message});
        EXPECT_EQ(dialog.terminal.beeps, 1);
        EXPECT_TRUE(dialog.desktop.isShown("Seed"));
        // The text is compared as typed, not as a number, so "0.99" must still read "0.99" after
        // the refusal.
        EXPECT_EQ(dialog.control("Text1").text(), c.row);
        EXPECT_EQ(dialog.control("Text2").text(), c.column);
        // The focus stays where Enter was pressed, in the column field, even when the row was at
        // fault.
        EXPECT_EQ(dialog.focused(), "Text2");
        // Neither entry may have taken a refused position; 1340 is the default they started with.
        EXPECT_EQ(dialog.start().position, 1340);
        EXPECT_EQ(dialog.kept().position, 1340);
    }
}

TEST(SeedDialog, ARefusalIsAPlainMessageBoxAndTheCorrectedRowIsStored) {
    Dialog dialog;
    dialog.open();
    // Tab selects the old row, so "60" replaces it. Enter is pressed in the row field this time,
    // with the column left at 40.
    dialog.terminal.key(Code::tab).type("60").key(Code::enter);
    dialog.terminal.key(Code::enter);
    // After the box closes, the row field has the focus again with the caret behind "60", so two
    // backspaces empty it. The new row 49 with the untouched column 40 gives 4940.
    dialog.terminal.key(Code::backspace).key(Code::backspace).type("49").key(Code::enter);
    dialog.run();
    // The box is gone by the time run returns, so it is looked up among the recorded screens.
    const int box = dialog.screenShowing(rowMessage);
    ASSERT_GE(box, 0);
    EXPECT_EQ(dialog.terminal.region(8, 30, 7, 20, box), (Lines{
                                                             "┌──────────────────┐",
                                                             "│                  │",
                                                             "│ Row out of range │",
                                                             "│                  │",
                                                             "│    ╔════════╗    │",
                                                             "│    ║   OK   ║    │",
                                                             "│    ╚════════╝    │",
                                                         }));
    // One message and one beep: the corrected row must pass without a further refusal.
    EXPECT_EQ(dialog.messages(), Lines{rowMessage});
    EXPECT_EQ(dialog.terminal.beeps, 1);
    EXPECT_FALSE(dialog.desktop.isLoaded("Seed"));
    EXPECT_EQ(dialog.start().position, 4940);
    EXPECT_EQ(dialog.kept().position, 4940);
}

// OK stores the genes before it judges the position, and closing with Esc afterwards does not take
// them back. Only the position keeps its old value.
TEST(SeedDialog, TheGenomeIsStoredEvenWhenThePositionIsRefused) {
    Dialog dialog;
    dialog.open();
    // Longevity is variant 1, which makes the genome 2120; Yes on the resistance list then makes
    // it 2121.
    dialog.choose(Dialog::lifespanList, 0);
    dialog.choose(Dialog::resistanceList, 1);
    // The first Enter is OK with row 60, the second answers the message, and Esc then leaves the
    // dialog.
    dialog.terminal.key(Code::tab).type("60").key(Code::enter).key(Code::enter);
    dialog.terminal.key(Code::esc);
    dialog.run();
    EXPECT_EQ(dialog.messages(), Lines{rowMessage});
    EXPECT_FALSE(dialog.desktop.isLoaded("Seed"));
    EXPECT_EQ(dialog.start().genome, 2121);
    EXPECT_EQ(dialog.kept().genome, 2121);
    EXPECT_EQ(dialog.start().position, 1340);
    EXPECT_EQ(dialog.kept().position, 1340);
}

// Cancel by click and by Esc must behave alike: edits made in the lists and fields are dropped
// when OK was never pressed.
TEST(SeedDialog, CancelKeepsEverything) {
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "Esc");
        Dialog dialog;
        // A seed other than the default, so that a dialog which put the defaults back would be
        // noticed.
        dialog.setSeed(1305, 1331);
        dialog.open();
        // All of these differ from the loaded seed: motility 1 to Snail's 3, breeder 3 to Normal's
        // 2, resistance 1 to 0, and the position to 203.
        dialog.choose(Dialog::motilityList, 1);
        dialog.choose(Dialog::breederList, 0);
        dialog.choose(Dialog::resistanceList, 0);
        dialog.enterPosition("2", "3");
        if (mouse) {
            // Row 18 is the middle line of the buttons and column 40 lies within the word Cancel;
            // moving the dialog means moving this click.
            dialog.terminal.click(18, 40);
        } else {
            dialog.terminal.key(Code::esc);
        }
        dialog.run();
        EXPECT_FALSE(dialog.desktop.isLoaded("Seed"));
        EXPECT_EQ(dialog.terminal.beeps, 0);
        for (const Bacterium* seed : {&dialog.start(), &dialog.kept()}) {
            EXPECT_EQ(seed->position, 1305);
            EXPECT_EQ(seed->genome, 1331);
        }
    }
}

// Takes the largest row and column through a store and a second load, to show that the dialog
// reads back what it wrote.
TEST(SeedDialog, TheCornerCellResistantIsStoredAndShownAgain) {
    Dialog dialog;
    dialog.open();
    dialog.enterPosition("49", "80");
    // enterPosition ends two steps past OK, and choose has to start from OK.
    for (int i = 0; i < 2; ++i) {
        dialog.terminal.key(Code::backTab);
    }
    dialog.choose(Dialog::resistanceList, 1);
    dialog.terminal.key(Code::enter);
    dialog.run();
    EXPECT_FALSE(dialog.desktop.isLoaded("Seed"));
    EXPECT_EQ(dialog.start().position, 4980);
    EXPECT_EQ(dialog.kept().position, 4980);
    EXPECT_EQ(dialog.start().genome, 2221);
    EXPECT_EQ(dialog.kept().genome, 2221);

    // The form was unloaded by OK, so this is a fresh load from the colony, not the old controls
    // shown again.
    dialog.open();
    EXPECT_EQ(dialog.control("Text1").text(), "49");
    EXPECT_EQ(dialog.control("Text2").text(), "80");
    EXPECT_EQ(dialog.control("Combo4").text(), "Yes");
}

// The position splits into position / 100 and position % 100, so 1305 shows "13" and "5", not
// "05". A part that is 0 shows as an empty field, as the column of 1300 does.
TEST(SeedDialog, LoadShowsRowAndColumnWithoutLeadingZeros) {
    struct Case {
        std::int16_t position;
        std::string row;
        std::string column;
    };
    // "##" shows no digit for 0, which only a hand-edited file can hold.
    const Case cases[] = {
        {1340, "13", "40"}, {1305, "13", "5"}, {4980, "49", "80"},
        {101, "1", "1"},    {1300, "13", ""},  {5, "", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Dialog dialog;
        dialog.setSeed(c.position, 2220);
        dialog.open();
        EXPECT_EQ(dialog.control("Text1").text(), c.row);
        EXPECT_EQ(dialog.control("Text2").text(), c.column);
    }
}

// Loading has to turn variant numbers into places in the sorted lists. Genome 1331 means motility
// 1 (Speedy, the last entry), lifespan 3 (Quickfader, the middle one), breeder 3 (Prolific, the
// middle one) and resistance 1 (Yes).
TEST(SeedDialog, LoadFindsEachVariantByNameWhereverItSorts) {
    Dialog dialog;
    dialog.setSeed(1340, 1331);
    dialog.open();
    EXPECT_EQ(dialog.selections(),
              (Lines{full("Quickfader"), full("Prolific"), full("Speedy"), "Yes"}));
    EXPECT_EQ(dialog.control("Combo1").selectedIndex(), 1);
    EXPECT_EQ(dialog.control("Combo2").selectedIndex(), 1);
    EXPECT_EQ(dialog.control("Combo3").selectedIndex(), 2);
    EXPECT_EQ(dialog.control("Combo4").selectedIndex(), 1);

    // OK without an edit must give back the same genome, so the way from number to name to number
    // loses nothing.
    dialog.terminal.key(Code::enter);
    dialog.run();
    EXPECT_EQ(dialog.start().genome, 1331);
    EXPECT_EQ(dialog.kept().genome, 1331);
}

// A digit that names no variant falls back to the first entry in sorted order, and OK then stores
// that entry's number. The top entry need not be variant 1: Rambler and Normal are both variant 2.
TEST(SeedDialog, AGeneDigitOutsideOneToThreeSelectsTheTopEntry) {
    struct Case {
        std::int16_t genome;
        std::string resistant;
        std::int16_t stored;
    };
    // For 9071, motility 9 becomes Rambler (2), lifespan 0 Longevity (1) and breeder 7 Normal (2),
    // while resistance 1 stays, giving 2121. In 1041 the motility digit is valid and is kept,
    // giving 1121. The negative genome falls back in all three genes and shows No.
    const Case cases[] = {
        {9071, "Yes", 2121}, {0, "No", 2120},     {4440, "No", 2120},
        {-1234, "No", 2120}, {1041, "Yes", 1121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genome);
        Dialog dialog;
        dialog.setSeed(1340, c.genome);
        dialog.open();
        // Only a thousands digit of 1 is a valid motility among these cases; the others fall back
        // to the top entry.
        const std::string motility = c.genome / 1000 == 1 ? "Speedy" : "Rambler";
        EXPECT_EQ(dialog.selections(),
                  (Lines{full("Longevity"), full("Normal"), full(motility), c.resistant}));
        dialog.terminal.key(Code::enter);
        dialog.run();
        EXPECT_EQ(dialog.start().genome, c.stored);
        EXPECT_EQ(dialog.kept().genome, c.stored);
    }
}

// Names need not be distinct: OK keeps the seed's own variant among its namesakes, and a
// shared name picked afresh is the lowest variant of that name.
TEST(SeedDialog, ANameSharedByVariantsKeepsTheSeedsOwnOrTakesTheLowest) {
    struct Case {
        std::int16_t genome;
        int motilityDown;  // Down presses on the motility list
        std::int16_t stored;
    };
    // Pool index i holds variant i + 1, so motility 2 and 3 are both "Twin" and lifespan 1 and 3
    // both "Same". Without a key, 3320 and 3120 keep their own digits. From 1320, one Down moves
    // from Speedy to the first Twin, stored as 2, while the untouched lifespan stays 3.
    const Case cases[] = {{3320, 0, 3320}, {1320, 1, 2320}, {3120, 0, 3120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genome);
        Dialog dialog;
        // The names must change before open, since the lists are filled from the pools when the
        // form loads.
        dialog.program.params.motilityPool[1].name = makeName("Twin");
        dialog.program.params.motilityPool[2].name = makeName("Twin");
        dialog.program.params.lifespanPool[0].name = makeName("Same");
        dialog.program.params.lifespanPool[2].name = makeName("Same");
        dialog.setSeed(1340, c.genome);
        dialog.open();
        EXPECT_EQ(dialog.items("Combo3"), (Lines{full("Speedy"), full("Twin"), full("Twin")}));
        // Five steps from OK is the motility list. Down is pressed with the list closed and moves
        // the selection by one entry.
        for (int i = 0; i < 5; ++i) {
            dialog.terminal.key(Code::tab);
        }
        for (int i = 0; i < c.motilityDown; ++i) {
            dialog.terminal.key(Code::down);
        }
        dialog.terminal.key(Code::enter);
        dialog.run();
        EXPECT_EQ(dialog.start().genome, c.stored);
        EXPECT_EQ(dialog.kept().genome, c.stored);
    }
}

// After the renaming, the names selected in the three gene lists match no variant, so OK cannot
// find a number by name and has to fall back on the digit already in the seed.
TEST(SeedDialog, ANameRenamedWhileOpenKeepsTheStoredDigit) {
    struct Case {
        std::int16_t genome;
        std::int16_t stored;
    };
    // A stored digit outside 1 to 3 selected the top entry; renamed too, it becomes 1.
    const Case cases[] = {{1321, 1321}, {3130, 3130}, {9071, 1111}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.genome);
        Dialog dialog;
        dialog.setSeed(1340, c.genome);
        dialog.open();
        // Done between open and OK, so the lists still show the old names while the pools hold the
        // new one.
        for (GenePool* pool :
             {&dialog.program.params.motilityPool, &dialog.program.params.lifespanPool,
              &dialog.program.params.breederPool}) {
            for (GeneVariant& variant : *pool) {
                variant.name = makeName("Renamed");
            }
        }
        dialog.terminal.key(Code::enter);
        dialog.run();
        EXPECT_FALSE(dialog.desktop.isLoaded("Seed"));
        EXPECT_EQ(dialog.start().genome, c.stored);
        EXPECT_EQ(dialog.kept().genome, c.stored);
    }
}

// The fields belong to the open dialog: resetting the program beneath it does not refresh them,
// and OK writes them over the reset values.
TEST(SeedDialog, DefaultWhileOpenLeavesTheFieldsAndOkStoresThem) {
    Dialog dialog;
    // Row, column and all four digits differ from the default 1340 and 2220, so a value taken from
    // the reset colony would show up.
    dialog.setSeed(4905, 3111);
    dialog.open();
    applyDefaults(dialog.program.params, dialog.program.colony);
    dialog.terminal.key(Code::enter);
    dialog.run();
    EXPECT_EQ(dialog.start().position, 4905);
    EXPECT_EQ(dialog.kept().position, 4905);
    EXPECT_EQ(dialog.start().genome, 3111);
    EXPECT_EQ(dialog.kept().genome, 3111);
}

TEST(SeedDialog, HelpShowsItsTextAndLeavesTheDialogOpen) {
    Dialog dialog;
    dialog.open();
    // Help is eight steps from OK, beyond the two fields and four lists.
    for (int i = 0; i < 8; ++i) {
        dialog.terminal.key(Code::tab);
    }
    // The first Enter presses Help and the second closes its box.
    dialog.terminal.key(Code::enter).key(Code::enter);
    dialog.run();
    // The box's title is the search text; the first screen that has it shows the box before the
    // second Enter removes it.
    const int box = dialog.screenShowing("Defining the seed");
    ASSERT_GE(box, 0);
    EXPECT_EQ(dialog.terminal.region(7, 3, 11, 74, box),
              (Lines{
                  "┌────────────────────────── Defining the seed ───────────────────────────┐",
                  "│                                                                        │",
                  "│ The colony begins with a single bacterium; this screen is used to      │",
                  "│ define its parameters. Row and column refer to the initial position of │",
                  "│ the bacterium on the screen. The various genes are selected from those │",
                  "│ previously defined.                                                    │",
                  "│                                                                        │",
                  "│                               ╔════════╗                               │",
                  "│                               ║   OK   ║                               │",
                  "│                               ╚════════╝                               │",
                  "└────────────────────────────────────────────────────────────────────────┘",
              }));
    EXPECT_TRUE(dialog.desktop.isShown("Seed"));
    // Closing the box gives the focus back to the button that opened it, not to OK.
    EXPECT_EQ(dialog.focused(), "Help");
    EXPECT_EQ(dialog.start().position, 1340);
}

}  // namespace
}  // namespace selva::testing
