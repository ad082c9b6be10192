/*
 * Drives the gene dialog through scripted keys and compares what it shows, refuses and stores. A
 * test adjusts the parameters, scripts its edits with enter and its presses with ok, and only then
 * calls open, which plays everything at once. Afterwards it reads the pools, the recorded screens
 * and the fields. Because the keys are written before the dialog runs, Dialog keeps its own idea
 * of where the focus will be, and a test must correct it with focusedOn when a refusal moves the
 * focus.
 */
#include "ui/forms/genes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dialog_session.hpp"
#include "ui/toolkit/form_check.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Lines = std::vector<std::string>;

const std::string blank = "Text field cannot be blank";
// The limit for names; tooLong below is the one for times.
const std::string longName = "Text must not exceed 20 characters in length";
const std::string invalid = "Invalid characters have been entered into an integer field";
const std::string outOfRange = "Numeric data must have a value between 1 and 32,000";
const std::string percentRange = "Percentages must have a value between 1 and 100";
const std::string highLow = "\"High\" must have a value greater than \"low\"";
const std::string tooLong = "Times must not exceed 6,553 seconds";

// clang-format off
const Lines tabOrder = {
    "genesok",
    "d1name", "d1low", "d1high", "d2name", "d2low", "d2high", "d3name", "d3low", "d3high",
    "b1name", "b1low", "b1high", "b2name", "b2low", "b2high", "b3name", "b3low", "b3high",
    "m1name", "m1per", "m2name", "m2per", "m3name", "m3per",
    "genescancel", "help",
};
// clang-format on

std::string padded(const std::string& name) {
    // The name may have at most 20 characters, since the subtraction is unsigned and would wrap to
    // a huge count. "Snail" gets 15 blanks.
    return name + std::string(20 - name.size(), ' ');
}

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

std::string pool(const GenePool& p) {
    std::string out;
    // The name is copied whole with its trailing blanks, so a change in padding shows up too. One
    // variant reads like "400/603/Three score and ten ;".
    for (const GeneVariant& v : p) {
        out += std::to_string(v.low) + "/" + std::to_string(v.high) + "/" +
               std::string(v.name.begin(), v.name.end()) + ";";
    }
    return out;
}

// The three pools as one text, to compare them whole.
std::string pools(const Parameters& p) {
    return pool(p.lifespanPool) + pool(p.breederPool) + pool(p.motilityPool);
}

// The dialog on the defaults, on a desktop over the memory terminal, driven by keys.
class Dialog : public DialogSession {
  public:
    Dialog() : DialogSession("Genes", genesForm) {}

    // Plays the scripted keys until the dialog closes or they run out.
    void open() { desktop.show("Genes", ShowMode::modal); }

    // Tabs from the focused control to the field, which selects its text, and types over it.
    Dialog& enter(const std::string& field, const std::string& text) {
        // When the focus is already on the field, no Tab is scripted and nothing gets selected.
        // That suits a field a refusal has just emptied.
        tabTo(field);
        typeOver(text);
        return *this;
    }
    void tabTo(const std::string& control) {
        const auto to = std::find(tabOrder.begin(), tabOrder.end(), control) - tabOrder.begin();
        // Goes forward only: an earlier field is reached by way of Cancel, Help and OK. The
        // control must be in tabOrder, because the loop ends only when its index is met. From OK
        // to d1low takes two Tabs.
        while (at_ != to) {
            terminal.key(Code::tab);
            at_ = (at_ + 1) % static_cast<std::ptrdiff_t>(tabOrder.size());
        }
    }
    // Where the focus went after a refusal, so that the next tabTo starts from there.
    void focusedOn(const std::string& control) {
        // No key is scripted; only the remembered position changes.
        at_ = std::find(tabOrder.begin(), tabOrder.end(), control) - tabOrder.begin();
    }

    // A field's text; after the dialog closed, as the next opening shows it.
    std::string text(const std::string& field) { return control(field).text(); }

    // The check messages shown, in order.
    Lines messages() const {
        return DialogSession::messages(
            {blank, longName, invalid, outOfRange, percentRange, highLow, tooLong});
    }

  private:
    std::ptrdiff_t at_ = 0;  // the dialog opens with the focus on OK
};

std::string defaultPools() {
    // This dialog is never opened; its constructor alone sets the defaults, so the result does not
    // depend on the dialog under test.
    Dialog fresh;
    return pools(fresh.program.params);
}

TEST(GenesDialog, TableHoldsTogether) {
    // No defaults and no desktop are involved, so this looks at the form definition alone.
    Program program;
    EXPECT_EQ(checkForm(genesForm(program)), Lines{});
}

TEST(GenesDialog, OpensOnThePoolsInSecondsAndPercent) {
    Dialog dialog;
    // Starts at 1 so that the 0 expected at the end proves that opening the dialog clears it.
    dialog.program.fieldError = 1;
    dialog.open();
    // With no keys scripted, the opening itself is the one screen.
    ASSERT_EQ(dialog.terminal.screens.size(), 1u);
    EXPECT_EQ(dialog.terminal.region(1, 15, 22, 50),
              (Lines{
                  "┌─────────────────────Genes──────────────────────┐",
                  "│ Name                      Low secs   High secs │",
                  "│ ────                      ────────   ───────── │",
                  "│ Lifespan gene                                  │",
                  "│ Longevity                 140        200       │",
                  "│ Three score and ten       80         120       │",
                  "│ Quickfader                20         50        │",
                  "│                                                │",
                  "│ Breeder gene                                   │",
                  "│ Slow                      120        160       │",
                  "│ Normal                    40         60        │",
                  "│ Prolific                  12         20        │",
                  "│                                                │",
                  "│                           Move probability (%) │",
                  "│ Motility gene             ──────────────────── │",
                  "│ Speedy                    100                  │",
                  "│ Rambler                   25                   │",
                  "│ Snail                     1                    │",
                  "│   ╔══════════╗   ┌──────────┐   ┌──────────┐   │",
                  "│   ║    OK    ║   │  Cancel  │   │   Help   │   │",
                  "│   ╚══════════╝   └──────────┘   └──────────┘   │",
                  "└────────────────────────────────────────────────┘",
              }));
    // These are the rows of the three gene headings. Each cell takes two characters in the colour
    // text, so 13 cells are compared as 26 characters.
    for (const int row : {4, 9, 15}) {
        EXPECT_EQ(dialog.terminal.colourRegion(row, 17, 1, 13)[0], repeat("17", 13)) << row;
    }
    EXPECT_EQ(dialog.terminal.colourRegion(5, 17, 1, 23)[0], repeat("03", 23)) << "a name field";
    // The names come with their blanks, all 20 characters.
    EXPECT_EQ(dialog.text("d2name"), "Three score and ten ");
    EXPECT_EQ(dialog.text("m3name"), padded("Snail"));
    EXPECT_EQ(dialog.focused(), "genesok");
    EXPECT_EQ(dialog.program.fieldError, 0);
}

TEST(GenesDialog, TabVisitsOkThenTheFieldsRowByRowThenCancelAndHelp) {
    // The count runs up to the number of controls itself, so the last round checks that one more
    // Tab after Help comes back to OK.
    for (std::size_t tabs = 0; tabs <= tabOrder.size(); ++tabs) {
        Dialog dialog;
        for (std::size_t i = 0; i < tabs; ++i) {
            dialog.terminal.key(Code::tab);
        }
        dialog.open();
        EXPECT_EQ(dialog.focused(), tabOrder[tabs % tabOrder.size()]) << tabs << " tabs";
    }
}

TEST(GenesDialog, OkWithoutEditsStoresTheSamePools) {
    Dialog dialog;
    for (GeneVariant& v : dialog.program.params.motilityPool) {
        v.high = 7;  // not the dialog's: it must survive
    }
    // Taken after the highs were set to 7, so the comparison after OK also proves that they were
    // kept.
    const std::string before = pools(dialog.program.params);
    dialog.ok();
    dialog.open();
    EXPECT_FALSE(dialog.desktop.isLoaded("Genes"));
    EXPECT_EQ(pools(dialog.program.params), before);
    EXPECT_EQ(dialog.terminal.beeps, 0);
    EXPECT_EQ(dialog.program.fieldError, 0);
}

// An edited time is stored in whole seconds; one left as it was keeps its ticks exactly.
TEST(GenesDialog, TimesShowWholeSecondsAndStoreFiveTicksEach) {
    Dialog dialog;
    Parameters& p = dialog.program.params;
    // 52 ticks are 10.4 s and show as 10. Storing the shown text would give 50, so the 52 expected
    // below proves that an untouched field is not converted back. In the same way 1004 shows as
    // 200 s but must not become 1000.
    p.lifespanPool[0].low = 52;
    p.lifespanPool[0].high = 1004;
    // 7 s are stored as 35 ticks and 6553 s as 32765.
    dialog.enter("b1low", "007").enter("b1high", "6553");
    dialog.ok();
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{});
    EXPECT_EQ(p.lifespanPool[0].low, 52);
    EXPECT_EQ(p.lifespanPool[0].high, 1004);
    EXPECT_EQ(p.breederPool[0].low, 35);
    EXPECT_EQ(p.breederPool[0].high, 32765);
    // The dialog has closed, so reading the field loads the form again from the stored pools.
    EXPECT_EQ(dialog.text("d1low"), "10");
    EXPECT_EQ(dialog.text("b1high"), "6553");
}

// The pair is compared on what OK stores: a kept high of 603 ticks shows 120 s, above an
// edited low of 120 s (600 ticks) but not above one of 121 s.
TEST(GenesDialog, AnEditedTimeIsComparedWithTheTicksItsPartnerKeeps) {
    struct Case {
        std::string low;
        Lines messages;
        std::int16_t lowAfter;
    };
    // 121 s are 605 ticks, more than the 603 kept, so the low time stays at its default of 400.
    // Comparing the shown seconds instead would refuse 120 against 120.
    for (const Case& c : {Case{"120", {}, 600}, Case{"121", {highLow}, 400}}) {
        SCOPED_TRACE(c.low);
        Dialog dialog;
        dialog.program.params.lifespanPool[1].high = 603;
        dialog.enter("d2low", c.low);
        dialog.ok(c.messages.size());
        // After a refusal the dialog is still open, and Esc closes it without storing. In the
        // accepted case OK has already closed it and this key is not needed.
        dialog.terminal.key(Code::esc);
        dialog.open();
        EXPECT_EQ(dialog.messages(), c.messages);
        EXPECT_EQ(dialog.program.params.lifespanPool[1].low, c.lowAfter);
        EXPECT_EQ(dialog.program.params.lifespanPool[1].high, 603);
    }
}

TEST(GenesDialog, APercentIsStoredAsWholeOddsAndShownFromThem) {
    struct Case {
        std::string percent;
        std::int16_t odds;
        std::string shownNext;
    };
    // The odds are 100 divided by the percentage with the fraction dropped: 51 gives 1 and 34
    // gives 2. The next opening divides 100 by the odds in the same way, so 34 comes back as 50
    // and 15 as 16.
    const Case cases[] = {
        {"100", 1, "100"}, {"51", 1, "100"}, {"50", 2, "50"}, {"34", 2, "50"},   {"33", 3, "33"},
        {"30", 3, "33"},   {"26", 3, "33"},  {"25", 4, "25"}, {"21", 4, "25"},   {"20", 5, "20"},
        {"17", 5, "20"},   {"16", 6, "16"},  {"15", 6, "16"}, {"14", 7, "14"},   {"13", 7, "14"},
        {"12", 8, "12"},   {"7", 14, "7"},   {"1", 100, "1"}, {"060", 1, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent + " %");
        Dialog dialog;
        dialog.enter("m2per", c.percent).ok();
        dialog.open();
        EXPECT_EQ(dialog.messages(), Lines{});
        EXPECT_EQ(dialog.program.params.motilityPool[1].low, c.odds);
        EXPECT_EQ(dialog.text("m2per"), c.shownNext);
    }
}

TEST(GenesDialog, NamesAreStoredAtTwentyCharacters) {
    Dialog dialog;
    // The edits follow the tab order, so each enter only has to move on from the previous field.
    // The blanks before "Rabbit" belong to the name and must survive.
    dialog.enter("d1name", "Ancient").enter("b3name", "  Rabbit");
    dialog.enter("m1name", "Twenty characters ok").ok();
    dialog.open();
    const Parameters& p = dialog.program.params;
    EXPECT_EQ(std::string(p.lifespanPool[0].name.begin(), p.lifespanPool[0].name.end()),
              padded("Ancient"));
    EXPECT_EQ(std::string(p.breederPool[2].name.begin(), p.breederPool[2].name.end()),
              padded("  Rabbit"));
    EXPECT_EQ(std::string(p.motilityPool[0].name.begin(), p.motilityPool[0].name.end()),
              "Twenty characters ok");
    EXPECT_EQ(dialog.text("b3name"), padded("  Rabbit"));
}

// A name opens with its blanks up to 20 characters, so typing after them makes it too long.
TEST(GenesDialog, TypingBehindTheBlanksOfANameMakesItTooLong) {
    Dialog dialog;
    dialog.tabTo("m3name");
    // End drops the selection made by the Tabs and puts the cursor behind the 20th character, so
    // the "s" is the 21st instead of replacing the name.
    dialog.terminal.key(Code::end).type("s");
    dialog.ok(1);
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{longName});
    EXPECT_EQ(dialog.text("m3name"), "");
    EXPECT_EQ(dialog.focused(), "m3name");
    EXPECT_EQ(pools(dialog.program.params), defaultPools());
}

TEST(GenesDialog, BadFieldsAreReportedInCheckOrderAndNothingIsStored) {
    struct Edit {
        std::string field;
        std::string text;
    };
    struct Case {
        std::vector<Edit> edits;  // in tab order
        Lines messages;
        Lines emptied;
        std::string focus;
    };
    // An empty high counts as 0 and so also fails against its low, which empties both and puts the
    // focus on the low; an empty low is still below its high and adds nothing. A pair is checked
    // after both its fields. The checks go on after a refusal, row by row rather than all names
    // first, and the focus ends on the last field refused.
    const Case cases[] = {
        {{{"d1name", ""}}, {blank}, {"d1name"}, "d1name"},
        {{{"b2name", "   "}}, {blank}, {"b2name"}, "b2name"},
        {{{"m1name", "Much more than twenty"}}, {longName}, {"m1name"}, "m1name"},
        {{{"d1low", "abc"}}, {invalid, outOfRange}, {"d1low"}, "d1low"},
        {{{"d2low", "0"}}, {outOfRange}, {"d2low"}, "d2low"},
        {{{"d3low", "32001"}}, {outOfRange}, {"d3low"}, "d3low"},
        {{{"d1high", ""}}, {outOfRange, highLow}, {"d1low", "d1high"}, "d1low"},
        {{{"b3high", "1.5"}}, {invalid, outOfRange, highLow}, {"b3low", "b3high"}, "b3low"},
        {{{"b1low", "10"}, {"b1high", "10"}}, {highLow}, {"b1low", "b1high"}, "b1low"},
        {{{"b2low", "-5"}, {"b2high", "x"}},
         {invalid, outOfRange, invalid, outOfRange, highLow},
         {"b2low", "b2high"},
         "b2low"},
        {{{"m1per", ""}}, {percentRange}, {"m1per"}, "m1per"},
        {{{"m2per", "5%"}}, {invalid, percentRange}, {"m2per"}, "m2per"},
        {{{"m3per", "101"}}, {percentRange}, {"m3per"}, "m3per"},
        {{{"d2name", ""}, {"b1low", " 5"}, {"m3per", "0"}},
         {blank, invalid, outOfRange, percentRange},
         {"d2name", "b1low", "m3per"},
         "m3per"},
        {{{"d1name", ""}, {"m1per", "0"}, {"m3name", ""}},
         {blank, percentRange, blank},
         {"d1name", "m1per", "m3name"},
         "m3name"},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const Edit& e : c.edits) {
            trace += e.field + "=\"" + e.text + "\" ";
        }
        SCOPED_TRACE(trace);
        Dialog dialog;
        for (const Edit& e : c.edits) {
            dialog.enter(e.field, e.text);
        }
        // One Enter presses OK and one closes each box. The keys then run out with the dialog
        // still open, so the fields read below are the live ones.
        dialog.ok(c.messages.size());
        dialog.open();
        EXPECT_EQ(dialog.messages(), c.messages);
        EXPECT_EQ(dialog.terminal.beeps, static_cast<int>(c.messages.size()));
        EXPECT_EQ(dialog.program.fieldError, 1);
        EXPECT_EQ(pools(dialog.program.params), defaultPools());
        // Still shown, because a refused OK must not close the dialog.
        EXPECT_TRUE(dialog.desktop.isShown("Genes"));
        for (const std::string& field : c.emptied) {
            EXPECT_EQ(dialog.text(field), "") << field;
        }
        EXPECT_EQ(dialog.focused(), c.focus);
    }
}

TEST(GenesDialog, CancelStoresNothingAndChecksNothing) {
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "Cancel clicked" : "Esc");
        Dialog dialog;
        // The edits mix values OK would accept with values it would refuse; neither kind may be
        // stored or cause a tone.
        dialog.enter("d1name", "Changed").enter("d1low", "1").enter("b2high", "abc");
        dialog.enter("m1name", "").enter("m2per", "30");
        if (byMouse) {
            // Row 20, column 38 lies inside the Cancel button, on the "a" of its label.
            dialog.terminal.click(20, 38);
        } else {
            dialog.terminal.key(Code::esc);
        }
        dialog.open();
        EXPECT_FALSE(dialog.desktop.isLoaded("Genes"));
        EXPECT_EQ(pools(dialog.program.params), defaultPools());
        EXPECT_EQ(dialog.terminal.beeps, 0);
        // The next opening reads the pools again, so the discarded "Changed" is gone.
        EXPECT_EQ(dialog.text("d1name"), padded("Longevity"));
    }
}

// Odds of 0 come only from a hand-edited file: shown as 0 %, which OK refuses until it is fixed.
TEST(GenesDialog, OddsOfZeroShowAsZeroAndAreRefused) {
    Dialog dialog;
    dialog.program.params.motilityPool[1].low = 0;
    // One Enter for OK and one for the box. The refusal will leave m2per empty and focused, so
    // focusedOn records that and enter types 25 without any Tab. The second OK then stores 100 /
    // 25 = 4.
    dialog.ok(1);
    dialog.focusedOn("m2per");
    dialog.enter("m2per", "25").ok();
    dialog.open();
    // The last argument picks the first recorded screen, the one from before the field was
    // emptied.
    EXPECT_EQ(dialog.terminal.region(17, 16, 1, 30, 0)[0], " Rambler                   0  ");
    EXPECT_EQ(dialog.messages(), Lines{percentRange});
    EXPECT_EQ(dialog.program.params.motilityPool[1].low, 4);
    EXPECT_FALSE(dialog.desktop.isLoaded("Genes"));
}

TEST(GenesDialog, NoTimeAboveTheSixteenBitTickCountIsStored) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> edits;  // in tab order
        Lines messages;
        std::string focus;
    };
    // 6554 s would be 32770 ticks, above the 32767 that 16 bits hold, although the general check
    // allows up to 32,000. Every time over the limit gets its own message, and the focus ends on
    // the last one. 32000 passes the range and pair checks first, so only the limit refuses it.
    const Case cases[] = {
        {{{"d1high", "6554"}}, {tooLong}, "d1high"},
        {{{"d3low", "6554"}, {"d3high", "32000"}}, {tooLong, tooLong}, "d3high"},
        {{{"b2high", "7000"}, {"b3high", "9000"}}, {tooLong, tooLong}, "b3high"},
        // The limit is looked at only once the other checks pass.
        {{{"d1name", ""}, {"b1high", "7000"}}, {blank}, "d1name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        Dialog dialog;
        for (const auto& [field, text] : c.edits) {
            dialog.enter(field, text);
        }
        dialog.ok(c.messages.size());
        dialog.open();
        EXPECT_EQ(dialog.messages(), c.messages);
        EXPECT_EQ(dialog.terminal.beeps, static_cast<int>(c.messages.size()));
        EXPECT_EQ(dialog.program.fieldError, 1);
        EXPECT_EQ(pools(dialog.program.params), defaultPools());
        EXPECT_TRUE(dialog.desktop.isShown("Genes"));
        EXPECT_EQ(dialog.text(c.focus), "");
        EXPECT_EQ(dialog.focused(), c.focus);
    }
}

TEST(GenesDialog, SixThousandFiveHundredFiftyThreeSecondsAreTheMost) {
    Dialog dialog;
    // The low of 6552 s is valid and stays in its field through the refusal, so the second OK
    // stores it as 32760.
    dialog.enter("b1low", "6552").enter("b1high", "6554").ok(1);
    dialog.focusedOn("b1high");
    // Typed without a Tab, since the refusal has emptied b1high and put the focus there.
    dialog.terminal.type("6553");
    dialog.ok();
    dialog.open();
    EXPECT_EQ(dialog.messages(), Lines{tooLong});
    EXPECT_EQ(dialog.program.params.breederPool[0].low, 32760);
    EXPECT_EQ(dialog.program.params.breederPool[0].high, 32765);
    // The refusal had set this to 1 during the same opening, so the second OK must have cleared
    // it.
    EXPECT_EQ(dialog.program.fieldError, 0);
    EXPECT_FALSE(dialog.desktop.isLoaded("Genes"));
}

TEST(GenesDialog, HelpShowsItsTextAndLeavesTheDialogOpen) {
    Dialog dialog;
    // Back Tab from OK wraps round to Help, the first Enter presses it, and the second closes its
    // box. With the opening that makes four screens, and the box is on the third, index 2.
    dialog.terminal.key(Code::backTab).key(Code::enter).key(Code::enter);
    dialog.open();
    ASSERT_EQ(dialog.terminal.screens.size(), 4u);
    EXPECT_EQ(dialog.terminal.region(4, 3, 17, 73, 2),
              (Lines{
                  "┌────────────────────── Defining gene parameters ───────────────────────┐",
                  "│                                                                       │",
                  "│ Each bacterium has four genes controlling lifespan, asexual division, │",
                  "│ motility and antibiotic resistance. It is necessary to define three   │",
                  "│ variations for the lifespan, breeder and motility genes; these are    │",
                  "│ then available in the 'gene pool'. Each gene variation must be named. │",
                  "│ For the lifespan and breeder genes, maximum and minimum times must be │",
                  "│ defined; the actual time is calculated at random between these two    │",
                  "│ figures. The motility gene is defined as the percentage likelihood of │",
                  "│ movement at each update of the simulation (every 0.2 seconds). There  │",
                  "│ is no need to define the antibiotic resistance gene - a bacterium     │",
                  "│ either has it, or does not have it.                                   │",
                  "│                                                                       │",
                  "│                              ╔════════╗                               │",
                  "│                              ║   OK   ║                               │",
                  "│                              ╚════════╝                               │",
                  "└───────────────────────────────────────────────────────────────────────┘",
              }));
    EXPECT_TRUE(dialog.desktop.isShown("Genes"));
    // The focus must come back to the button that opened the box.
    EXPECT_EQ(dialog.focused(), "help");
    EXPECT_EQ(pools(dialog.program.params), defaultPools());
}

}  // namespace
}  // namespace selva::testing
