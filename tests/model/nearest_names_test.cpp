#include "model/nearest_names.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace selva {
namespace {

TEST(EditDistance, CountsEachKindOfEditOnce) {
    struct Case {
        const char* a;
        const char* b;
        std::size_t distance;
    };
    // A replacement, an insertion, a removal and a swap of two neighbouring letters cost 1 each.
    // "doseCuont" is therefore one edit away, where replacements alone would need two.
    const Case cases[] = {
        {"doseCount", "doseCount", 0},
        {"dosecount", "DOSECOUNT", 0},
        {"doseCount", "doseCounts", 1},
        {"doseCounts", "doseCount", 1},
        {"oseCount", "doseCount", 1},
        {"doseCount", "dozeCount", 1},
        {"doseCuont", "doseCount", 1},
        {"", "dose", 4},
        {"dose", "", 4},
        {"dsoeCuont", "doseCount", 2},
        {"dosesCount", "dosCount", 2},
        {"abc", "xyz", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editDistance(c.a, c.b), c.distance) << c.a << " to " << c.b;
    }
}

// Each ranking turns on what one insertion costs, in the middle of a name or at its front: a
// candidate one insertion away comes before two replacements and before two insertions, which
// tie and keep their order.
TEST(NearestNames, OneInsertionRanksBeforeTwoEdits) {
    struct Case {
        const char* name;
        std::vector<std::string> candidates;
        std::vector<std::string> nearest;
    };
    const Case cases[] = {
        {"dosCount",
         {"dosesCount", "posCoumt", "doseCount"},
         {"doseCount", "dosesCount", "posCoumt"}},
        {"eakLevel",
         {"speakLevel", "eakLovel2", "peakLevel"},
         {"peakLevel", "speakLevel", "eakLovel2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestNames(c.name, c.candidates, 3), c.nearest) << c.name;
    }
}

TEST(NearestNames, AtMostThreeWithinTheLimit) {
    const std::vector<std::string> candidates{"peakLevel", "peakLevels", "peakLeve", "pekLevel",
                                              "riseTicks"};
    // Four candidates are within one edit. Equal distances keep the order of the list, so
    // pekLevel, the last of them, is dropped.
    EXPECT_EQ(nearestNames("peakLevel", candidates, 1),
              (std::vector<std::string>{"peakLevel", "peakLevels", "peakLeve"}));
    // Three letters too many exceed the limit of 2, and no candidate contains the longer name.
    EXPECT_EQ(nearestNames("peakLevelXYZ", candidates, 2), std::vector<std::string>{});
}

TEST(NearestNames, ABeginningOrAPartOfANameFindsIt) {
    const std::vector<std::string> names{"doseCount", "doseIntervalTicks", "mutationOdds",
                                         "riseTicks", "fallTicks",         "stage1End"};
    struct Case {
        const char* name;
        std::vector<std::string> nearest;
    };
    // "doseInterval" may have 12 / 3 = 4 edits but is 5 short of doseIntervalTicks, so it is found
    // as a beginning. "st" finds nothing although stage1End begins with it: two letters are too
    // few for that search.
    const Case cases[] = {
        {"doseInterval", {"doseIntervalTicks"}},
        {"mutation", {"mutationOdds"}},
        {"MUTATION", {"mutationOdds"}},
        {"Ticks", {"doseIntervalTicks", "riseTicks", "fallTicks"}},
        // A near spelling ranks before a beginning, and a beginning before a part.
        {"doseCoun", {"doseCount"}},
        {"dose", {"doseCount", "doseIntervalTicks"}},
        {"fall", {"fallTicks"}},
        {"inter", {"doseIntervalTicks"}},
        {"st", {}},
        {"doseIntervalTicksAndMuchMoreBesides", {}},
    };
    for (const Case& c : cases) {
        // The limit grows with the typed name, one edit for every three characters, but does not
        // go below 2.
        EXPECT_EQ(nearestNames(c.name, names, std::max<std::size_t>(2, std::strlen(c.name) / 3)),
                  c.nearest)
            << c.name;
    }
    const std::vector<std::string> mixed{"riseTick", "xriseTicks", "riseTicksLong"};
    // The first two are one edit away and tie in list order. riseTicksLong is four away and comes
    // in last, as a name that begins with the typed one.
    EXPECT_EQ(nearestNames("riseTicks", mixed, 1),
              (std::vector<std::string>{"riseTick", "xriseTicks", "riseTicksLong"}));
}

// Past the near spellings, every name that begins with the word ranks before every name that
// only holds it, whatever their order in the list; the three shown are cut after that ranking.
TEST(NearestNames, BeginningsRankBeforePartsWhateverTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> candidates;
        std::vector<std::string> nearest;
    };
    const Case cases[] = {
        {"ticks", {"riseTicks", "ticksPerDose"}, {"ticksPerDose", "riseTicks"}},
        {"ticks",
         {"riseTicks", "fallTicks", "doseTicks", "TICKSLEFT", "ticksPerDose"},
         {"TICKSLEFT", "ticksPerDose", "riseTicks"}},
        {"dose", {"peakDose", "doseCount", "dosa"}, {"dosa", "doseCount", "peakDose"}},
        {"level", {"peakLevel", "killLevel", "levelTop"}, {"levelTop", "peakLevel", "killLevel"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestNames(c.name, c.candidates, 1), c.nearest) << c.name;
    }
}

TEST(DidYouMean, NamesOneTwoOrThree) {
    // The text brings its own "; " so that it can be appended to a message, and is empty when
    // there is nothing to suggest.
    EXPECT_EQ(didYouMean({}), "");
    EXPECT_EQ(didYouMean({"a"}), "; did you mean a?");
    EXPECT_EQ(didYouMean({"a", "b"}), "; did you mean a or b?");
    EXPECT_EQ(didYouMean({"a", "b", "c"}), "; did you mean a, b or c?");
}

}  // namespace
}  // namespace selva
