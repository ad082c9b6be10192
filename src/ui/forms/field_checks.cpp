/*
 * Checks dialog fields and turns their text into numbers. A check reads the field's current text
 * and, on refusal, goes through rejectField(), or does the same for two fields at once in
 * checkHighLow(). The range checks rest on numericValue(), which gives a value for any text, and
 * ticksFromSeconds() brings such a value into 32 bits. The checks only ever set
 * program.fieldError, so a caller that tests it afterwards has to clear it first.
 */
#include "ui/forms/field_checks.hpp"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include "model/colony.hpp"

namespace selva {

namespace {

constexpr std::size_t longestText = 20;
constexpr double largestNumber = 32000;
constexpr double largestPercent = 100;

// The tone comes first; the refused text stays in its field while the box is up.
void warn(Ui& ui, std::string_view message) {
    ui.beep();
    ui.messageBox(message);
}

void refuseRange(Ui& ui, Program& program, const ControlRef& field, double high,
                 std::string_view message) {
    const double value = numericValue(field.text());
    // Text without a number reads as 0 and is refused here too, while "12abc" reads as 12 and
    // passes.
    if (value < 1 || value > high) {
        rejectField(ui, program, field, message);
    }
}

bool ignored(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Floor and remainder also work below zero: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which
// is odd, so it gives -2.
double roundHalfEven(double x) {
    const double below = std::floor(x);
    const double rest = x - below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2) != 0)) {
        return below + 1;
    }
    return below;
}

}  // namespace

void rejectField(Ui& ui, Program& program, ControlRef field, std::string_view message) {
    warn(ui, message);
    field.setText("");
    field.setFocus();
    program.fieldError = 1;
}

void checkText(Ui& ui, Program& program, const ControlRef& field) {
    const std::string text = field.text();
    // The length counts bytes, spaces included. Only spaces make a text blank, so a lone tab
    // passes, and an empty text is caught by the second test.
    if (text.size() > longestText) {
        rejectField(ui, program, field, "Text must not exceed 20 characters in length");
    } else if (text.find_last_not_of(' ') == std::string::npos) {
        rejectField(ui, program, field, "Text field cannot be blank");
    }
}

void checkInteger(Ui& ui, Program& program, const ControlRef& field) {
    const std::string text = field.text();
    // Digits alone pass, so a sign or a decimal point is refused, but an empty text is accepted.
    if (text.find_first_not_of("1234567890") != std::string::npos) {
        rejectField(ui, program, field,
                    "Invalid characters have been entered into an integer field");
    }
}

void checkNumber(Ui& ui, Program& program, const ControlRef& field) {
    refuseRange(ui, program, field, largestNumber,
                "Numeric data must have a value between 1 and 32,000");
}

void checkPercent(Ui& ui, Program& program, const ControlRef& field) {
    refuseRange(ui, program, field, largestPercent,
                "Percentages must have a value between 1 and 100");
}

void checkHighLow(Ui& ui, Program& program, ControlRef low, ControlRef high, double lowValue,
                  double highValue) {
    // Equal values are refused as well.
    if (lowValue < highValue) {
        return;
    }
    warn(ui, "\"High\" must have a value greater than \"low\"");
    low.setText("");
    high.setText("");
    low.setFocus();
    program.fieldError = 1;
}

double numericValue(std::string_view text) {
    std::string number;
    bool point = false;
    bool integerPart = false;  // a digit other than 0 before the point
    for (const char c : text) {
        if (ignored(c)) {
            continue;
        }
        // A sign counts only before everything else that is kept: "5-3" ends at the minus and
        // gives 5. Blanks are skipped even between digits, so "1 000" is 1000, but "1,000" stops
        // at the comma and gives 1.
        if ((c == '-' || c == '+') && number.empty()) {
            number += c;
        } else if (isDigit(c)) {
            number += c;
            // Leading zeros do not count: "0.5" leaves this false, "10.5" sets it.
            integerPart = integerPart || (!point && c != '0');
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (number.find_first_of("0123456789") == std::string::npos) {
        return 0;
    }
    // What is left is digits with at most one point: read in the classic locale, since the
    // program's own locale may use a comma, and correctly rounded.
    std::istringstream in{number};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail()) {
        // Out of range: whole digits overflow, a fraction alone underflows.
        const bool negative = number.front() == '-';
        const double limit = integerPart ? std::numeric_limits<double>::infinity() : 0;
        return negative ? -limit : limit;
    }
    return value;
}

std::int32_t ticksFromSeconds(double seconds) {
    constexpr double most = std::numeric_limits<std::int32_t>::max();
    constexpr double least = std::numeric_limits<std::int32_t>::min();
    const double ticks = roundHalfEven(seconds * ticksPerSecond);
    // Clamped before the cast, because converting a double outside the integer's range is
    // undefined; an infinity from numericValue() ends here. In range, 0.5 s is 2.5 ticks and
    // becomes 2, and 1.5 s is 7.5 ticks and becomes 8.
    if (ticks >= most) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (ticks <= least) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(ticks);
}

}  // namespace selva
