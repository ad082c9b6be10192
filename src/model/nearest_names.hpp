#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace selva {

// Edits (insert, delete, replace, swap of neighbours) between two names, ignoring case.
std::size_t editDistance(std::string_view a, std::string_view b);

// Up to three candidates: those at most limit edits from name, nearest first, then those that
// begin with name, then those that hold it (of three characters or more), all ignoring case;
// ties keep their order.
std::vector<std::string> nearestNames(std::string_view name,
                                      const std::vector<std::string>& candidates,
                                      std::size_t limit);

// A name as a message quotes it: past 40 characters, its first 40 and "...".
std::string shownName(std::string_view name);

// "; did you mean A, B or C?", or nothing when there is no name to offer.
std::string didYouMean(const std::vector<std::string>& names);

}  // namespace selva
