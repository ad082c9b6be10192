#pragma once

#include <cstdint>
#include <string_view>

#include "ui/forms/program.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

// The checks of a dialog's OK. Each looks at the current text of its field; a text it refuses
// sounds the tone, shows the check's message box, is emptied and focused, and sets
// program.fieldError to 1. An accepted text changes nothing, not even the flag.
void checkText(Ui& ui, Program& program, const ControlRef& field);
void checkInteger(Ui& ui, Program& program, const ControlRef& field);
void checkNumber(Ui& ui, Program& program, const ControlRef& field);
void checkPercent(Ui& ui, Program& program, const ControlRef& field);
// Refuses the pair unless the high value is greater than the low one: both fields are emptied,
// low gets the focus. The values are the fields' as OK would store them, so that a field that
// keeps a value it cannot show counts with that value.
void checkHighLow(Ui& ui, Program& program, ControlRef low, ControlRef high, double lowValue,
                  double highValue);

// What every refusal does, for a dialog's own rule in the manner of the checks.
void rejectField(Ui& ui, Program& program, ControlRef field, std::string_view message);

// A time field's ticks are held in 16 bits: 6,553 seconds at most.
inline constexpr std::string_view timeLimitMessage = "Times must not exceed 6,553 seconds";

// The number at the start of a text; blanks, tabs and line feeds count nowhere, a sign and a
// decimal point are allowed, and anything else ends it. No number at all is 0.
double numericValue(std::string_view text);

// Seconds as ticks of 0.2 s, to the nearest tick with halves to even; a value outside
// the range of the result is clamped to it.
std::int32_t ticksFromSeconds(double seconds);

}  // namespace selva
