#include "term/key_decoder.hpp"

#include <curses.h>
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace selva {
namespace {

RawKey character(std::uint32_t code) {
    return {false, code, std::nullopt};
}
RawKey function(std::uint32_t code) {
    return {true, code, std::nullopt};
}

// Raw keys that are waiting together, ms after the first burst.
struct Arrival {
    int ms = 0;
    std::deque<RawKey> keys;
};

// The presses that bursts of waiting raw keys decode into.
std::vector<Press> decodeArrivals(std::vector<Arrival> arrivals) {
    KeyDecoder decoder;
    std::vector<Press> presses;
    for (Arrival& arrival : arrivals) {
        const KeyDecoder::Read read = [&]() -> std::optional<RawKey> {
            if (arrival.keys.empty()) {
                return std::nullopt;
            }
            const RawKey key = arrival.keys.front();
            arrival.keys.pop_front();
            return key;
        };
        const auto now = KeyDecoder::Clock::time_point{} + std::chrono::milliseconds(arrival.ms);
        while (const std::optional<Press> press = decoder.next(read, now)) {
            presses.push_back(*press);
        }
    }
    return presses;
}

std::vector<Press> decode(std::deque<RawKey> waiting) {
    return decodeArrivals({{0, std::move(waiting)}});
}

std::deque<RawKey> characters(const std::string& text) {
    std::deque<RawKey> keys;
    for (const char c : text) {
        keys.push_back(character(static_cast<unsigned char>(c)));
    }
    return keys;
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

// A key that curses did not decode is one key that does nothing: none of its sequence's bytes is
// a press of its own (Ctrl+Up's A starts no regimen, an SS3 F1's P pauses nothing).
TEST(KeyDecoder, AControlSequenceCursesDidNotDecodeIsOneOtherKey) {
    struct Burst {
        std::string bytes;
        std::vector<Press> presses;
    };
    const Burst bursts[] = {
        {"\x1b[1;5A", {Press::other}},
        {"\x1bOP", {Press::other}},
        {"\x1b[4~a", {Press::other, Press::letterA}},
        {"\x1b[4\x1b", {Press::other, Press::esc}},
        // Alt+O and Alt+[ come alone.
        {"\x1bO", {Press::other}},
        {"\x1b[", {Press::other}},
    };
    for (const Burst& burst : bursts) {
        EXPECT_EQ(decode(characters(burst.bytes)), burst.presses) << burst.bytes.substr(1);
    }
    // The rest of a sequence cut short means nothing when it comes soon after, and is the user's
    // keys when it comes a keystroke later.
    EXPECT_EQ(decodeArrivals({{0, characters("\x1b[1;5")}, {20, characters("A")}}),
              (std::vector<Press>{Press::other, Press::none}));
    EXPECT_EQ(decodeArrivals({{0, characters("\x1b[1;5")}, {1000, characters("A")}}),
              (std::vector<Press>{Press::other, Press::letterA}));
}

}  // namespace
}  // namespace selva
