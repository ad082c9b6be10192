/*
 * Calls the field checks directly on a small form, then tests the conversions from text to number
 * and from seconds to ticks. A Bench opens the form over a Witness terminal and queues the keys
 * that will close the message boxes. Each refusal then leaves a recorded screen and a tone count,
 * which shown turns into a list for comparison with what oneToneEach builds from the expected
 * messages. The conversion tests need no form and run from tables of inputs and results.
 */
#include "ui/forms/field_checks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dialog_session.hpp"

namespace selva::testing {
namespace {

using Code = KeyPress::Code;
using Texts = std::vector<std::string>;

// The texts are searched for line by line, so each must fit on one line of its message box. None
// of them contains another, so a box line counts as one message.
const std::string tooLong = "Text must not exceed 20 characters in length";
const std::string blank = "Text field cannot be blank";
const std::string invalid = "Invalid characters have been entered into an integer field";
const std::string outOfRange = "Numeric data must have a value between 1 and 32,000";
const std::string notPercent = "Percentages must have a value between 1 and 100";
const std::string notHigher = "\"High\" must have a value greater than \"low\"";

// The memory terminal, noting for every screen how many tones came before it.
class Witness final : public Terminal {
  public:
    // The count is stored at the same index as the screen just recorded, which shown relies on. A
    // tone sounded only after its box was drawn would leave the count one short, and the
    // comparison would fail.
    void present(const Canvas& screen, std::optional<CursorAt> cursor) override {
        memory.present(screen, cursor);
        tonesBefore.push_back(memory.beeps);
    }
    Event nextEvent() override { return memory.nextEvent(); }
    std::optional<Event> pollEvent(int milliseconds) override {
        return memory.pollEvent(milliseconds);
    }
    void beep() override { memory.beep(); }

    MemoryTerminal memory;
    std::vector<int> tonesBefore;
};

// A message box as the user met it: its text and the tones heard by the time it showed.
struct Shown {
    std::string message;
    int tones = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
    // GoogleTest prints failures through this operator, as in {Text field cannot be blank, 1}.
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << '{' << s.message << ", " << s.tones << '}';
    }
};
using ShownList = std::vector<Shown>;

// Each message in turn, each after one more tone.
ShownList oneToneEach(const Texts& messages) {
    ShownList shown;
    for (const std::string& m : messages) {
        // The size is read before the push, so the first message gets 1 tone, the second 2, and so
        // on.
        shown.push_back({m, static_cast<int>(shown.size()) + 1});
    }
    return shown;
}

// A text box that has the focus first, the field under test and a low/high pair; the field at
// screen row 2, column 3.
FormDefinition checksForm() {
    using enum ControlKind;
    // "Field" is deliberately not the first control: the focus starts on "Elsewhere", so finding
    // it on "Field" proves that a refusal moved it.
    FormTable table{"Checks", "Checks", 0, 0, 6, 40, 1, 7, 0, false, {}};
    table.controls = {
        {textBox, "Elsewhere", 1, "", 0, 2, 1, 30, 1, 7, 0, ""},
        {textBox, "Field", 2, "", 1, 2, 1, 30, 2, 7, 0, ""},
        {textBox, "low", 3, "", 2, 2, 1, 10, 3, 7, 0, ""},
        {textBox, "high", 4, "", 3, 2, 1, 10, 4, 7, 0, ""},
    };
    return {std::move(table), {}};
}

// The form shown on a desktop, with Enter ready for each message box the checks show.
class Bench {
  public:
    Bench() {
        desktop.add(checksForm());
        // Modeless, so the constructor returns with the form still open and a test can call the
        // checks itself. The six Enters cover the longest case below, which shows five boxes.
        desktop.show("Checks", ShowMode::modeless);
        for (int i = 0; i < 6; ++i) {
            terminal.memory.key(Code::enter);
        }
    }

    ControlRef control(const std::string& name) { return {desktop, "Checks", name}; }

    std::string focused() { return focusedName(desktop, "Checks"); }

    ShownList shown() const {
        const Texts messages = {tooLong, blank, invalid, outOfRange, notPercent, notHigher};
        ShownList list;
        // A box drawn on two screens would be listed twice, so the comparisons also require that
        // each message is shown exactly once.
        for (std::size_t s = 0; s < terminal.memory.screens.size(); ++s) {
            for (const std::string& line : textLines(terminal.memory.screens[s])) {
                for (const std::string& m : messages) {
                    if (line.find(m) != std::string::npos) {
                        list.push_back({m, terminal.tonesBefore[s]});
                    }
                }
            }
        }
        return list;
    }

    // Members are built in this order: the desktop takes the terminal and the Ui takes the
    // desktop, so neither may move up.
    Witness terminal;
    Program program;
    Desktop desktop{terminal};
    Ui ui{desktop, "Checks"};
};

enum class FieldKind { name, number, percent };

// The checks the OK convention gives each kind of field, in their order.
void checkField(FieldKind kind, Ui& ui, Program& program, ControlRef field) {
    // The characters are checked before the range. A text refused by checkInteger is already empty
    // when the range check reads it, so it counts as 0 and draws a second message.
    switch (kind) {
        case FieldKind::name:
            checkText(ui, program, field);
            break;
        case FieldKind::number:
            checkInteger(ui, program, field);
            checkNumber(ui, program, field);
            break;
        case FieldKind::percent:
            checkInteger(ui, program, field);
            checkPercent(ui, program, field);
            break;
    }
}

TEST(FieldChecks, RefuseTextsWithTheirMessagesThenEmptyAndFocusTheField) {
    using enum FieldKind;
    struct Case {
        FieldKind kind;
        std::string text;
        Texts messages;
    };
    // "12a" gives two messages for that reason, while fifty nines are valid digits and fail only
    // the range. Leading zeros do not count against a number. For names the length comes first: 21
    // blanks are too long, not blank, and a lone tab is not blank at all.
    const Case cases[] = {
        {number, "32000", {}},
        {number, "32001", {outOfRange}},
        {number, "1", {}},
        {number, "0", {outOfRange}},
        {number, "007", {}},
        {number, "00000000000000000000000000000000000000000000000007", {}},
        {number, "99999999999999999999999999999999999999999999999999", {outOfRange}},
        {number, "12a", {invalid, outOfRange}},
        {number, "-5", {invalid, outOfRange}},
        {number, "1.5", {invalid, outOfRange}},
        {number, " 5", {invalid, outOfRange}},
        {number, "5 ", {invalid, outOfRange}},
        {number, "", {outOfRange}},
        {percent, "100", {}},
        {percent, "1", {}},
        {percent, "101", {notPercent}},
        {percent, "0", {notPercent}},
        {percent, "50%", {invalid, notPercent}},
        {percent, "", {notPercent}},
        {name, "Twenty characters ok", {}},
        {name, "Twenty-one characters", {tooLong}},
        {name, "abc                  ", {tooLong}},
        {name, std::string(21, ' '), {tooLong}},
        {name, "   ", {blank}},
        {name, "", {blank}},
        {name, "  word", {}},
        {name, "word   ", {}},
        {name, "\t", {}},
    };
    for (const Case& c : cases) {
        // Both starting values are tried because a passing check must leave fieldError alone,
        // neither setting nor clearing it; only a refusal writes 1.
        for (const std::int16_t before : {0, 1}) {
            SCOPED_TRACE("\"" + c.text + "\" with fieldError " + std::to_string(before));
            Bench bench;
            bench.program.fieldError = before;
            bench.control("Field").setText(c.text);
            checkField(c.kind, bench.ui, bench.program, bench.control("Field"));

            const bool refused = !c.messages.empty();
            EXPECT_EQ(bench.shown(), oneToneEach(c.messages));
            EXPECT_EQ(bench.terminal.memory.beeps, static_cast<int>(c.messages.size()));
            EXPECT_EQ(bench.control("Field").text(), refused ? "" : c.text);
            EXPECT_EQ(bench.focused(), refused ? "Field" : "Elsewhere");
            EXPECT_EQ(bench.program.fieldError, refused ? 1 : before);
        }
    }
}

TEST(FieldChecks, TheRefusedTextStaysInItsFieldWhileTheBoxIsShown) {
    Bench bench;
    bench.control("Field").setText("12a");
    checkInteger(bench.ui, bench.program, bench.control("Field"));
    // The box is the only screen recorded, so the region read next shows the form behind it,
    // before the field is emptied.
    ASSERT_EQ(bench.terminal.memory.screens.size(), 1u);
    EXPECT_EQ(bench.terminal.memory.region(2, 3, 1, 3), Texts{"12a"});
}

TEST(FieldChecks, TheMessageBoxHasNoTitle) {
    Bench bench;
    checkNumber(bench.ui, bench.program, bench.control("Field"));
    // A title would interrupt the top border, so an unbroken line proves there is none.
    EXPECT_EQ(bench.terminal.memory.region(8, 12, 1, 55),
              Texts{"┌─────────────────────────────────────────────────────┐"});
}

TEST(FieldChecks, PairsAreCheckedAfterTheirFieldsOnTheirValues) {
    struct Case {
        std::string low;
        std::string high;
        Texts messages;
        std::string lowAfter;
        std::string highAfter;
        std::string focus;
    };
    // "9" and "10" pass because values are compared, not texts. A refused low counts as 0 and
    // stays below 20, so "abc" with "20" adds no pair message; a refused high counts as 0 and
    // does, which empties both fields and moves the focus to low.
    const Case cases[] = {
        {"10", "11", {}, "10", "11", "Elsewhere"},
        {"9", "10", {}, "9", "10", "Elsewhere"},
        {"007", "10", {}, "007", "10", "Elsewhere"},
        {"10", "10", {notHigher}, "", "", "low"},
        {"11", "10", {notHigher}, "", "", "low"},
        {"abc", "20", {invalid, outOfRange}, "", "20", "low"},
        {"20", "abc", {invalid, outOfRange, notHigher}, "", "", "low"},
        {"x", "y", {invalid, outOfRange, invalid, outOfRange, notHigher}, "", "", "low"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("low \"" + c.low + "\", high \"" + c.high + "\"");
        Bench bench;
        const ControlRef low = bench.control("low");
        const ControlRef high = bench.control("high");
        bench.control("low").setText(c.low);
        bench.control("high").setText(c.high);
        checkField(FieldKind::number, bench.ui, bench.program, low);
        checkField(FieldKind::number, bench.ui, bench.program, high);
        // The texts are read again here, after both fields were checked, so a field emptied by a
        // refusal enters the comparison as 0.
        checkHighLow(bench.ui, bench.program, low, high, numericValue(low.text()),
                     numericValue(high.text()));

        EXPECT_EQ(bench.shown(), oneToneEach(c.messages));
        EXPECT_EQ(bench.control("low").text(), c.lowAfter);
        EXPECT_EQ(bench.control("high").text(), c.highAfter);
        EXPECT_EQ(bench.focused(), c.focus);
        EXPECT_EQ(bench.program.fieldError, c.messages.empty() ? 0 : 1);
    }
}

TEST(FieldChecks, ADialogsOwnRuleRefusesInTheSameManner) {
    Bench bench;
    bench.control("Field").setText("6554");
    // The caller chooses the message: the field holds "6554", yet the blank text is shown as
    // given.
    rejectField(bench.ui, bench.program, bench.control("Field"), blank);
    EXPECT_EQ(bench.shown(), oneToneEach({blank}));
    EXPECT_EQ(bench.control("Field").text(), "");
    EXPECT_EQ(bench.focused(), "Field");
    EXPECT_EQ(bench.program.fieldError, 1);
}

TEST(NumericValue, ReadsTheNumberAtTheStartIgnoringBlanks) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        double value;
    };
    // Spaces, tabs and newlines are skipped even between digits, so "1 2" is 12, but a carriage
    // return ends the number. Reading stops at the first character that does not fit: "1e3" and
    // "1,000" give 1. Too many digits give infinity. The long fractions near 2 lie on and just
    // above the midpoint between two doubles; the tie goes to the even one.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"12a", 12},
        {"007", 7},
        {"32000", 32000},
        {" 5", 5},
        {"1 2", 12},
        {"\t-\n5", -5},
        {"+7", 7},
        {"1.5", 1.5},
        {"-.5", -0.5},
        {".25", 0.25},
        {"5.", 5},
        {"1.2.3", 1.2},
        {"5-3", 5},
        {"--5", 0},
        {"-", 0},
        {".", 0},
        {"1e3", 1},
        {"1,000", 1},
        {"\r5", 0},
        {std::string(400, '9'), infinity},
        {"-" + std::string(400, '9'), -infinity},
        {"0." + std::string(400, '0') + "1", 0},
        // Correctly rounded, as a compiler reads the literal.
        {"0.1", 0.1},
        {"32000.0000000000000000001", 32000},
        {"100.00000000000001", 100.00000000000001},
        {"2.0000000000000002220446049250313080847263336181640625", 2},
        {"2.0000000000000002220446049250313080847263336181640626", 2.0000000000000004},
        {"9007199254740993", 9007199254740992},
        {"-" + std::string(300, '0') + "1." + std::string(300, '0'), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numericValue(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(TicksFromSeconds, FiveTicksASecondWithHalvesToEven) {
    struct Case {
        double seconds;
        std::int32_t ticks;
    };
    // 0.5 s is 2.5 ticks and becomes 2, while 1.5 s is 7.5 and becomes 8. Results beyond 32 bits
    // stop at the nearest limit.
    const Case cases[] = {
        {0, 0},
        {1, 5},
        {6553, 32765},
        {32000, 160000},
        {0.5, 2},
        {1.5, 8},
        {2.5, 12},
        {0.25, 1},
        {0.75, 4},
        {-0.5, -2},
        {1e300, std::numeric_limits<std::int32_t>::max()},
        {-1e300, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ticksFromSeconds(c.seconds), c.ticks) << c.seconds;
    }
}

}  // namespace
}  // namespace selva::testing
