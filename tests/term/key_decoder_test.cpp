#include "term/key_decoder.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace selva {
namespace {

RawKey character(std::uint32_t code) {
    return {false, code, std::nullopt};
}
RawKey function(std::uint32_t code) {
    return {true, code, std::nullopt};
}

// The presses that a burst of waiting raw keys decodes into.
std::vector<Press> decode(std::deque<RawKey> waiting) {
    KeyDecoder decoder;
    const KeyDecoder::Read read = [&]() -> std::optional<RawKey> {
        if (waiting.empty()) {
            return std::nullopt;
        }
        const RawKey key = waiting.front();
        waiting.pop_front();
        return key;
    };
    std::vector<Press> presses;
    while (const std::optional<Press> press = decoder.next(read)) {
        presses.push_back(*press);
    }
    return presses;
}

TEST(KeyDecoder, ClassifiesTheKeysTheProgramKnows) {
    struct Case {
        RawKey key;
        Press press;
    };
    const Case cases[] = {
        {function(KEY_F(1)), Press::f1},    {character('a'), Press::letterA},
        {character('A'), Press::letterA},   {character('\n'), Press::enter},
        {character('\r'), Press::enter},    {function(KEY_ENTER), Press::enter},
        {character(' '), Press::space},     {function(KEY_RESIZE), Press::resize},
        {function(KEY_MOUSE), Press::none}, {function(KEY_F(2)), Press::other},
        {character('x'), Press::other},     {character(0x00E9), Press::other},
        {function(KEY_DOWN), Press::other}, {function('a'), Press::other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decode({c.key}), std::vector<Press>{c.press})
            << (c.key.function ? "function key " : "character ") << c.key.code;
    }
}

TEST(KeyDecoder, EscWithAKeyRightBehindItIsAltAndThatKey) {
    EXPECT_EQ(decode({character(27)}), std::vector<Press>{Press::esc});
    EXPECT_EQ(decode({character(27), character('x')}), std::vector<Press>{Press::other});
    // Alt+a is an ordinary key, not the F1 binding.
    EXPECT_EQ(decode({character(27), character('a')}), std::vector<Press>{Press::other});
    EXPECT_EQ(decode({character('x'), character(27)}),
              (std::vector<Press>{Press::other, Press::esc}));
}

TEST(KeyDecoder, EscBehindAnEscIsAPressOfItsOwn) {
    EXPECT_EQ(decode({character(27), character(27)}), (std::vector<Press>{Press::esc, Press::esc}));
    EXPECT_EQ(decode({character(27), character(27), character(27)}),
              (std::vector<Press>{Press::esc, Press::esc, Press::esc}));
    EXPECT_EQ(decode({character(27), character(27), character('x')}),
              (std::vector<Press>{Press::esc, Press::other}));
}

TEST(KeyDecoder, AResizeOrAMouseReportBehindAnEscLeavesTheEscAlone) {
    EXPECT_EQ(decode({character(27), function(KEY_RESIZE), character('x')}),
              (std::vector<Press>{Press::esc, Press::resize, Press::other}));
    EXPECT_EQ(decode({character(27), function(KEY_MOUSE), character('x')}),
              (std::vector<Press>{Press::esc, Press::none, Press::other}));
}

TEST(KeyDecoder, NothingWaitingDecodesToNothing) {
    EXPECT_TRUE(decode({}).empty());
}

}  // namespace
}  // namespace selva
