/*
 * Checks the text interface to the parameters: a dotted name is looked up, its value is read as
 * text, and new text is validated before it is stored. The values live in two objects, since the
 * seed is kept in the colony and the rest in Parameters, so reads and writes take both.
 * setParameter answers nullopt on success and a message on refusal. The later tests pin down the
 * wording of that message for unknown names, including suggestions, escapes and cuts, and the
 * splitting of name=value text.
 */
#include "model/parameter_names.hpp"

#include <gtest/gtest.h>

#include <set>

namespace selva {
namespace {

// GoogleTest builds a new fixture for each test, so every TEST_F starts from the defaults and may
// change both objects freely.
struct Defaults : testing::Test {
    Parameters params;
    Colony colony = makeColony();
    void SetUp() override { applyDefaults(params, colony); }
};

TEST_F(Defaults, EveryNameReadsItsDefault) {
    // Values are compared as text. Pool entries count from 1 in names, so breederPool.2.low reads
    // breederPool[1].low.
    const std::pair<const char*, const char*> cases[] = {
        {"seedPosition", "1340"},
        {"seedGenome", "2220"},
        {"peakLevel", "10000"},
        {"killLevelNormal", "9000"},
        {"killLevelResistant", "20000"},
        {"riseTicks", "300"},
        {"fallTicks", "500"},
        {"doseIntervalTicks", "700"},
        {"doseCount", "4"},
        {"stage1End", "20"},
        {"stage2End", "40"},
        {"stage3End", "60"},
        {"conjugationTicks", "20"},
        {"conjugationOdds", "2"},
        {"mutationOdds", "100"},
        {"motilityPool.1.low", "1"},
        {"motilityPool.3.name", "Snail"},
        {"breederPool.2.low", "200"},
        {"breederPool.3.high", "100"},
        {"lifespanPool.1.high", "1000"},
        {"lifespanPool.2.name", "Three score and ten"},
        {"birthsLimit", "20000"},
    };
    for (const auto& [name, value] : cases) {
        const ParameterName* found = findParameterName(name);
        // Must be an ASSERT: the next line dereferences the pointer.
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(parameterValue(params, colony, *found), value) << name;
    }
    std::set<std::string> unique;
    for (const auto& n : parameterNames()) {
        unique.insert(n.name);
    }
    EXPECT_EQ(unique.size(), parameterNames().size());
    // The sum is 40: 15 single values, low and name for three motility entries, low, high and name
    // for three entries in each of the other two pools, and birthsLimit. A new parameter has to be
    // counted here too.
    EXPECT_EQ(parameterNames().size(), 15u + 3 * 2 + 3 * 3 * 2 + 1);
    // The motility pool has a high field in the struct, but no name reaches it.
    EXPECT_EQ(findParameterName("motilityPool.1.high"), nullptr);
}

TEST_F(Defaults, SettingWritesTheStoredValue) {
    EXPECT_EQ(setParameter(params, colony, "breederPool.2.high", "350"), std::nullopt);
    EXPECT_EQ(params.breederPool[1].high, 350);
    EXPECT_EQ(setParameter(params, colony, "lifespanPool.3.name", "Brief"), std::nullopt);
    EXPECT_EQ(params.lifespanPool[2].name, makeName("Brief"));
    // An empty name is accepted and stored, unlike an empty number, which is refused.
    EXPECT_EQ(setParameter(params, colony, "motilityPool.1.name", ""), std::nullopt);
    EXPECT_EQ(params.motilityPool[0].name, makeName(""));
    // The seed is the pair of entries 1 and seedSlot: both change.
    EXPECT_EQ(setParameter(params, colony, "seedPosition", "4980"), std::nullopt);
    EXPECT_EQ(setParameter(params, colony, "seedGenome", "3331"), std::nullopt);
    EXPECT_EQ(colony[1].position, 4980);
    EXPECT_EQ(colony[seedSlot].position, 4980);
    EXPECT_EQ(colony[1].genome, 3331);
    EXPECT_EQ(colony[seedSlot].genome, 3331);
}

TEST_F(Defaults, RefusalsNameTheValueAndChangeNothing) {
    struct Case {
        const char* name;
        const char* value;
        const char* message;  // a part of it; nullptr: accepted
    };
    // Number text must be digits throughout: a fraction, an empty string and a leading plus are
    // all refused. The breeder ranges stop one short at opposite ends, 32766 for low and 2 for
    // high, which leaves room for a high above any low. Limits are tried from both sides, as with
    // seedPosition at 100 and 101.
    const Case cases[] = {
        {"peakLevel", "0", "peakLevel=0: peakLevel must be a whole number from 1 to 32767"},
        {"peakLevel", "32768", "peakLevel=32768: peakLevel must be a whole number from 1"},
        {"peakLevel", "32767", nullptr},
        {"doseCount", "1", nullptr},
        {"doseCount", "2.5", "doseCount=2.5: doseCount must be a whole number"},
        {"doseCount", "", "doseCount=: "},
        {"doseCount", "+3", "doseCount=+3: "},
        {"breederPool.1.low", "32767", "from 1 to 32766"},
        {"breederPool.1.high", "1", "from 2 to 32767"},
        {"seedPosition", "100", "from 101 to 4980"},
        {"seedPosition", "101", nullptr},
        {"seedGenome", "3332", "from 1110 to 3331"},
        {"motilityPool.1.name", "twenty-one characters", "at most 20 characters"},
        {"motilityPool.1.name", "exactly twenty chars", nullptr},
        {"birthsLimit", "0", "birthsLimit=0: birthsLimit must be a whole number from 1 to 20000"},
        {"birthsLimit", "20001", "from 1 to 20000"},
        {"birthsLimit", "1", nullptr},
        {"birthsLimit", "20000", nullptr},
    };
    for (const Case& c : cases) {
        const Parameters before = params;
        const auto error = setParameter(params, colony, c.name, c.value);
        if (c.message == nullptr) {
            EXPECT_EQ(error, std::nullopt) << c.name << "=" << c.value;
            // Restores the parameters alone. An accepted seedPosition of 101 stays in the colony,
            // and no later case depends on it.
            params = before;
            continue;
        }
        // Stops the test if the value was accepted, since error is dereferenced below.
        ASSERT_TRUE(error) << c.name << "=" << c.value;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        EXPECT_EQ(params.peakLevel, before.peakLevel);
        EXPECT_EQ(params.breederPool[0].low, before.breederPool[0].low);
    }
}

TEST_F(Defaults, AControlCharacterInANameIsRefused) {
    // Three characters are well within the limit of 20, so the tab alone causes the refusal.
    const auto error = setParameter(params, colony, "motilityPool.2.name", std::string("a\tb"));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("control characters"), std::string::npos);
    EXPECT_EQ(params.motilityPool[1].name, makeName("Rambler"));
}

TEST(ParameterNames, AnUnknownNameSuggestsTheNearest) {
    // In the last case the three entries are each one replacement away from the name given; they
    // tie, and so appear in their listed order.
    const std::pair<const char*, const char*> cases[] = {
        {"peaklevel", "did you mean peakLevel?"},
        {"mutationOdd", "did you mean mutationOdds"},
        {"doseCuont", "did you mean doseCount"},
        {"breederPool.4.low", "breederPool.1.low, breederPool.2.low or breederPool.3.low?"},
    };
    Parameters params;
    // No defaults are applied here: the name is refused whatever the parameters hold.
    Colony colony = makeColony();
    for (const auto& [name, want] : cases) {
        const auto error = setParameter(params, colony, name, "1");
        ASSERT_TRUE(error) << name;
        EXPECT_NE(error->find(std::string("unknown parameter \"") + name + "\""), std::string::npos)
            << *error;
        EXPECT_NE(error->find(want), std::string::npos) << *error;
    }
    // Nothing is near enough to this name, so the message ends after the quoted name, with no
    // suggestion.
    EXPECT_EQ(*setParameter(params, colony, "xyzzy", "1"), "unknown parameter \"xyzzy\"");
    // The length 4 is needed: without it the string would end at the embedded NUL and hold just
    // "x".
    EXPECT_EQ(*setParameter(params, colony, std::string("x\0y\x01", 4), "1"),
              "unknown parameter \"x\\u0000y\\u0001\"")
        << "control characters show";
}

// Past 40 characters a name is cut in the message, never inside a character; one far longer
// than every parameter name is matched with none.
TEST(ParameterNames, AHugeNameIsCutAndMatchedWithNone) {
    const std::string forty(40, 'x');
    // The limit counts characters, not bytes. After forty x's the two-byte \xC3\xA9 is character
    // 41 and is dropped whole; after 39 it is character 40 and is kept, though the text then takes
    // 41 bytes, and the y is cut. In the fifth case 9 + 31 = 40 characters remain, and the length
    // of the full name rules out the suggestion of peakLevel that its beginning would otherwise
    // earn.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(1'000'000, 'x'), "unknown parameter \"" + forty + "...\""},
        {forty, "unknown parameter \"" + forty + "\""},
        {forty + "\xC3\xA9", "unknown parameter \"" + forty + "...\""},
        {std::string(39, 'x') + "\xC3\xA9y",
         "unknown parameter \"" + std::string(39, 'x') + "\xC3\xA9...\""},
        {"peakLevel" + std::string(999'991, 'x'),
         "unknown parameter \"peakLevel" + std::string(31, 'x') + "...\""},
        // As many edits as the name allows, all of them insertions.
        {"peakLevelxxxx", "unknown parameter \"peakLevelxxxx\"; did you mean peakLevel?"},
    };
    for (const auto& [name, message] : cases) {
        // The name is shortened for the failure output, as two of the cases are a million
        // characters long.
        EXPECT_EQ(unknownParameterMessage(name), message) << name.substr(0, 60);
    }
}

TEST(ParameterNames, AnAssignmentSplitsAtItsFirstEqualsSign) {
    // Later equals signs belong to the value, so a value may contain them.
    EXPECT_EQ(splitAssignment("a=b=c"), (std::pair<std::string, std::string>{"a", "b=c"}));
    EXPECT_EQ(splitAssignment("a="), (std::pair<std::string, std::string>{"a", ""}));
    // An empty name is no assignment, whereas the empty value above is passed on; setParameter
    // then decides whether the parameter can take it.
    EXPECT_EQ(splitAssignment("=b"), std::nullopt);
    EXPECT_EQ(splitAssignment("ab"), std::nullopt);
}

}  // namespace
}  // namespace selva
