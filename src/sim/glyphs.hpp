#pragma once

#include <string_view>

namespace selva::glyph {

// Code page 437 characters of the bug-world.
inline constexpr std::string_view normal = "o";
inline constexpr std::string_view stage1 = "0";
inline constexpr std::string_view stage2 = "\xE9";  // capital theta
inline constexpr std::string_view stage3 = "8";
inline constexpr std::string_view conjugating = "\x02";  // face
inline constexpr std::string_view naturalDeath = "*";
inline constexpr std::string_view lysed = "\xEE";  // epsilon
inline constexpr std::string_view empty = " ";
inline constexpr char verticalLine = '\xB3';

}  // namespace selva::glyph
