/*
 * Checks how the options in the page's address become command-line arguments, and how a run's
 * replay options are put together. addressArguments gives either a full argument list or a refusal
 * with an empty list. replayOptions merges a run's own options into those of the address, and its
 * result has to be something addressArguments would accept again, so both keep to addressLimit.
 */
#include "web/page_address.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

using Arguments = std::vector<std::string>;

TEST(PageAddress, GivesTheCommandLinesArgumentsDecodedAsTheBrowserEncodesThem) {
    struct Case {
        std::string options;
        Arguments arguments;
    };
    // Each option is split at its first =, so "until=1=2" keeps "1=2" as its value. A name without
    // = gives one argument, but "seed=" gives two, the second empty. Empty parts between & are
    // skipped, and + stays a plus sign.
    const Case cases[] = {
        {"", {}},
        {"&&", {}},
        {"seed=42&regimen-at=2000,2600", {"--seed", "42", "--regimen-at", "2000,2600"}},
        {"preset=full%2Dcourse", {"--preset", "full-course"}},
        {"help", {"--help"}},
        {"seed=", {"--seed", ""}},
        {"until=1=2", {"--until", "1=2"}},
        {"preset=%C3%A9t%c3%a9+x", {"--preset", "\xC3\xA9t\xC3\xA9+x"}},
        {"preset=%F0%9F%A6%A0", {"--preset", "\xF0\x9F\xA6\xA0"}},
        // Neighbours of the separators and direction controls are taken.
        {"preset=%E2%80%A7%E2%80%AF%E2%81%A5",
         {"--preset", "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5"}},
    };
    for (const Case& c : cases) {
        const AddressArguments read = addressArguments(c.options);
        EXPECT_EQ(read.refusal, std::nullopt) << c.options;
        EXPECT_EQ(read.arguments, c.arguments) << c.options;
    }
}

TEST(PageAddress, RefusesWhatDecodeUriComponentThrowsOnAndHiddenCharacters) {
    // Among the malformed UTF-8 are overlong forms (%C0%AF), a surrogate (%ED%A0%80) and a value
    // past U+10FFFF (%F4%90%80%80). Names are checked as well as values, and unescaped bytes as
    // well as escaped ones.
    for (const std::string options :
         {"seed=%FF", "seed=%", "seed=4%2", "seed=%G0", "%FF=1", "preset=%C3", "preset=%C3%28",
          "preset=%E0%80%AF", "preset=%ED%A0%80", "preset=%F4%90%80%80", "preset=%C0%AF",
          "preset=a%00b", "preset=%1B[2J", "preset=%7F", "preset=%C2%85", "seed=\xFF",
          // Hidden as a label's characters are: separators and direction controls.
          "preset=%E2%80%AEtxt.exe", "preset=a%E2%80%A8b", "preset=%E2%80%A9", "preset=%D8%9C",
          "preset=%E2%80%8F", "preset=%E2%81%A6x", "%E2%80%AE=1", "seed=\xE2\x80\xAE"}) {
        const AddressArguments read = addressArguments(options);
        EXPECT_NE(read.refusal.value_or("").find("cannot be read"), std::string::npos) << options;
        EXPECT_EQ(read.arguments, Arguments{}) << options;
    }
    const AddressArguments read = addressArguments("seed=" + std::string(addressLimit, '1'));
    EXPECT_NE(read.refusal.value_or("").find("too long"), std::string::npos);
    EXPECT_EQ(read.arguments, Arguments{});
    // The limit covers the whole text, name included: "seed=" takes 5 characters, so this one is
    // exactly at the limit and still accepted.
    EXPECT_EQ(addressArguments("seed=" + std::string(addressLimit - 5, '1')).refusal, std::nullopt);
}

TEST(PageAddress, ReplayKeepsTheOptionsThatAreNotTheRunsOwn) {
    struct Case {
        std::string options;
        std::string replay;
    };
    // Names are compared after decoding, so %73eed is dropped as seed, but what is kept stays
    // encoded, as a%20b shows. If any option cannot be read, all of the address's options go, even
    // a readable preset=x.
    const Case cases[] = {
        {"", "seed=7&until=9"},
        {"seed=1&until=2&regimen-at=3", "seed=7&until=9"},
        {"preset=full-course&seed=1", "preset=full-course&seed=7&until=9"},
        {"%73eed=1&preset=a%20b&", "preset=a%20b&seed=7&until=9"},
        {"preset=x&seed=%FF", "seed=7&until=9"},
        // The run's own values replace those the address set.
        {"set=doseCount%3D3&preset=x&set=a", "preset=x&seed=7&until=9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replayOptions(c.options, "seed=7&until=9"), c.replay) << c.options;
    }
}

TEST(PageAddress, NoReplayIsOfferedThatThePageWouldNotRead) {
    // The fixed part is 18 characters, which puts this text exactly at the limit. One more digit,
    // or "preset=x&" in front, goes over it, and the result is then no replay rather than a
    // shortened one.
    const std::string longest = "seed=1&regimen-at=" + std::string(addressLimit - 18, '1');
    EXPECT_EQ(replayOptions("", longest), longest);
    EXPECT_EQ(addressArguments(longest).refusal, std::nullopt);
    EXPECT_EQ(replayOptions("", longest + "1"), std::nullopt);
    EXPECT_EQ(replayOptions("preset=x", longest), std::nullopt);
}

}  // namespace
}  // namespace selva
