/*
 * Checks that a share keeps the decimals asked for, and gets more when rounding would make a part
 * read as none or all.
 */
#include "sim/run_figures.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

TEST(ShareNumber, ReadsZeroOrAllOnlyWhenItIs) {
    struct Case {
        double share, scale;
        int decimals;
        const char* text;
    };
    // 0.99996 x 100 with no decimals would round to 100, and then to 100.0 and 100.00; three
    // decimals give 99.996.
    const Case cases[] = {
        {0.998, 100, 0, "99.8"},    {0.994, 100, 0, "99"},       {1, 100, 0, "100"},
        {0, 100, 0, "0"},           {0.002, 100, 0, "0.2"},      {0.99996, 100, 0, "99.996"},
        {0.5, 100, 0, "50"},        {1e-9, 100, 0, "0.0000001"}, {0.99277, 100, 1, "99.3"},
        {0.99999, 1, 4, "0.99999"}, {1, 1, 2, "1.00"},           {0.9995, 100, 1, "99.95"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shareNumber(c.share, c.scale, c.decimals), c.text)
            << c.share << " x " << c.scale << ", " << c.decimals << " decimals";
    }
    EXPECT_EQ(decimalsIn("99.996"), 3);
    EXPECT_EQ(decimalsIn("100"), 0);
}

}  // namespace
}  // namespace selva
