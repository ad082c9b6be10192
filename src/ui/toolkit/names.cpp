/*
 * Folds case by ASCII arithmetic, without the locale. sameName and nameKey both fold through
 * lowerCase, so two names match exactly when their keys are equal.
 */
#include "ui/toolkit/names.hpp"

#include <algorithm>

namespace selva {

char lowerCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char upperCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    // With both ends given, names of different length are unequal, so a prefix does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerCase(x) == lowerCase(y); });
}

std::string nameKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), lowerCase);
    return key;
}

}  // namespace selva
