/*
 * Checks the wording of the message about too small a terminal, and that columns and rows must
 * both reach the minimum, where an exact match is enough.
 */
#include "term/terminal_size.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

TEST(TerminalSize, MessageNamesBothSizes) {
    EXPECT_EQ(sizeMessage({80, 50}, {80, 40}),
              "Selvagorium needs a terminal of at least 80 x 50; this one is 80 x 40.");
}

TEST(TerminalSize, FitsOnlyWhenBothSidesAreLargeEnough) {
    struct Case {
        TerminalSize have;
        bool fits;
    };
    // One short side is enough to fail: 120 x 40 has columns to spare but lacks ten rows.
    const Case cases[] = {{{80, 50}, true},
                          {{200, 60}, true},
                          {{79, 50}, false},
                          {{80, 49}, false},
                          {{120, 40}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(fits(c.have, {80, 50}), c.fits) << c.have.columns << " x " << c.have.rows;
    }
}

}  // namespace
}  // namespace selva
