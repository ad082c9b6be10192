#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace selva {

// Splits one line of RFC 4180 CSV into its fields, unquoted, into fields (reused from call
// to call, so that reading a large file allocates little). A quote that is never closed
// makes the line no row: false.
bool splitCsvLine(std::string_view line, std::vector<std::string>& fields);

}  // namespace selva
