#pragma once

#include <cstdint>

#include "ui/forms/field_checks.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

// A number field shows a stored value in its dialog's unit, which may round it (ticks as whole
// seconds, odds as a whole percent) or not hold it at all (above 32000, odds above 100). Until
// the field is edited it stands for the value it was loaded with: OK checks nothing and stores
// that value as it was. A value a run refuses (below 1) is not kept: its field is checked as
// if it had been typed, so OK refuses it.
bool keepsLoaded(const ControlRef& field, std::int32_t loaded);

// The odds that a dialog's percentage stands for, as OK stores them; a checked percentage is a
// whole number from 1 to 100, so the conversion is exact.
std::int32_t oddsOf(double percent);

// What OK stores for the field: the value it keeps, or its text's numeric value converted.
template <typename Convert>
std::int32_t storedValue(const ControlRef& field, std::int32_t loaded, Convert convert) {
    return keepsLoaded(field, loaded) ? loaded : convert(numericValue(field.text()));
}

}  // namespace selva
