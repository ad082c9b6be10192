/*
 * Checks that a number is parsed only when the entire text is digits, with a minus for signed
 * types, and fits the type asked for.
 */
#include "model/whole_number.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace selva {
namespace {

TEST(WholeNumber, TakesOnlyAWholeTextOfDigitsInRange) {
    struct Case {
        std::string text;
        std::optional<std::int16_t> asInt16;
        std::optional<std::uint64_t> asUint64;
    };
    // Each text is tried as both types: 32768 is one too many for 16 bits but fits 64, and
    // 18446744073709551615 is 2^64 - 1, the last that fits.
    const Case cases[] = {
        {"0", 0, 0},
        {"32767", 32767, 32767},
        {"-32768", -32768, std::nullopt},
        {"32768", std::nullopt, 32768},
        {"18446744073709551615", std::nullopt, 18446744073709551615u},
        {"18446744073709551616", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"1,2", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes make a leading or trailing space visible in a failure.
        SCOPED_TRACE("\"" + c.text + "\"");
        EXPECT_EQ(parseWholeNumber<std::int16_t>(c.text), c.asInt16);
        EXPECT_EQ(parseWholeNumber<std::uint64_t>(c.text), c.asUint64);
    }
}

}  // namespace
}  // namespace selva
