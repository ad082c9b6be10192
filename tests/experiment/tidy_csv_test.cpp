/*
 * The tests pin, character for character, the CSV text that the experiment writers produce, and
 * check that numberField can read a number back out of such a line. The append functions add to a
 * string the caller owns, so a row grows by calling them in column order. Header functions build
 * the matching first line on their own, so rows and headers are checked for the same order of
 * columns.
 */
#include "experiment/tidy_csv.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "experiment/series_check.hpp"

namespace selva {
namespace {

// A comma, a double quote or a line break forces quotes around the field, and a quote inside is
// doubled. Spaces alone do not, and an empty text stays an empty field.
TEST(TidyCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const std::pair<const char*, const char*> cases[] = {
        {"Slow", "Slow"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"Three score and ten", "Three score and ten"},
    };
    for (const auto& [text, field] : cases) {
        std::string row;
        appendField(row, text);
        EXPECT_EQ(row, field);
    }
    // The separator goes in front of a field once the row has text, so the first number gets none.
    // The last one is the largest signed 64-bit value, which would lose digits if it passed
    // through a double.
    std::string row;
    appendNumber(row, -3);
    appendField(row, "x");
    appendNumber(row, 9223372036854775807);
    EXPECT_EQ(row, "-3,x,9223372036854775807");
}

// Five ticks make a second, so tick 7 gives 1.4 and tick 32001 gives 6400.2, while 25 gives 5 with
// no trailing decimal.
TEST(TidyCsv, ASeriesRowShowsSecondsAsAnExactDecimal) {
    Census counts;
    counts.naturalDeaths = 2;
    counts.antibioticDeaths = 1;
    counts.lifespan = {1, 2, 3};
    counts.conjugating = 4;
    RunState state;
    state.alive = 10;
    state.antibioticLevel = 150;
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"}, {1, "0.2"}, {7, "1.4"}, {25, "5"}, {32001, "6400.2"}};
    for (const auto& [tick, seconds] : cases) {
        state.tick = tick;
        std::string rows;
        // After the three lifespan counts come eight zeros: three breeder, three motility and the
        // two resistance counts, which this census leaves unset. The 4 of conjugating closes the
        // fixed columns.
        appendSeriesRow(rows, 12, state, counts, {});
        EXPECT_EQ(rows, "12," + std::to_string(tick) + "," + seconds +
                            ",10,2,1,150,1,2,3,0,0,0,0,0,0,0,0,4\n");
    }
    // Extra values follow conjugating, so the first 4 is the census count and the second is the
    // supplied text. They are quoted by the same rule as other fields, in the header too.
    std::string rows;
    appendSeriesRow(rows, 12, state, counts, {"4", "Long, slow"});
    EXPECT_TRUE(rows.ends_with(",0,4,4,\"Long, slow\"\n")) << rows;
    EXPECT_TRUE(seriesHeader({"doseCount", "a,b"}).ends_with(",conjugating,doseCount,\"a,b\"\n"));
}

TEST(TidyCsv, ANumberIsFoundPastQuotedText) {
    struct Case {
        const char* line;
        std::size_t field;
        std::optional<std::int64_t> number;
    };
    // Fields count from zero, and a comma inside quotes does not end one: in the line with the
    // doubled quotes, field 3 is 9. A field past the end, one that is not a number, or one
    // swallowed by an unclosed quote gives nullopt.
    const Case cases[] = {
        {"1,2,3", 0, 1},
        {"1,2,3", 2, 3},
        {"1,2,3", 3, std::nullopt},
        {"1,\"packed, doses\",7", 2, 7},
        {"1,\"say \"\"a, b\"\"\",8,9", 3, 9},
        {"1,\"a,b\",\"c,d\",12", 3, 12},
        {"1,x,3", 1, std::nullopt},
        {"1,\"never closed,3", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numberField(c.line, c.field), c.number) << c.line << " field " << c.field;
    }
}

TEST(TidyCsv, DerivedOutcomesEndTheRow) {
    struct Case {
        int alive, resistant;
        std::optional<std::int32_t> majorityTick;
        const char* fields;
    };
    // The share is resistant divided by alive, left blank when none are alive, since there is
    // nothing to divide by. Majority tick 0 is a real tick and is written as 0; only nullopt
    // leaves that field blank.
    const Case cases[] = {
        {0, 0, std::nullopt, ",,"},
        {0, 0, 310, ",,310"},  // a majority once, then extinct
        {3, 1, std::nullopt, ",0.3333333333333333,"},
        {10, 10, 0, ",1,0"},
        {19948, 446, std::nullopt, ",0.022358131140966513,"},
    };
    for (const Case& c : cases) {
        RunState state;
        state.alive = c.alive;
        Census counts;
        counts.resistant = c.resistant;
        std::string row;
        // Unlike appendNumber, this writes its leading comma even on an empty row, because it is
        // meant to follow other columns.
        appendOutcomes(row, state, counts, c.majorityTick);
        EXPECT_EQ(row, c.fields) << c.resistant << " of " << c.alive;
    }
    EXPECT_TRUE(
        runsHeader({}, false).ends_with(",conjugating,resistant_share,resistant_majority_tick\n"));
}

TEST(TidyCsv, HeadersNameEveryColumnWithoutUserText) {
    EXPECT_EQ(seriesHeader({}),
              "run,tick,seconds,alive,natural_deaths,antibiotic_deaths,level,lifespan_1,"
              "lifespan_2,lifespan_3,breeder_1,breeder_2,breeder_3,motility_1,motility_2,"
              "motility_3,not_resistant,resistant,conjugating\n");
    EXPECT_EQ(runsHeader({"doseCount", "peakLevel"}, false).substr(0, 60),
              "run,point,replicate,seed,doseCount,peakLevel,end,tick,births");
    EXPECT_EQ(runsHeader({"doseCount"}, true).substr(0, 50),
              "run,point,replicate,seed,label,doseCount,end,tick,");
    // Resume and merge find the final tick by its place, which the header must agree with.
    for (const bool labelled : {false, true}) {
        for (const std::vector<std::string>& varied : std::vector<std::vector<std::string>>{
                 {}, {"doseCount"}, {"doseCount", "motilityPool.1.name", "peakLevel"}}) {
            std::vector<std::string> columns;
            // None of these varied names holds a comma, so splitting at every comma gives the true
            // columns. With no varied names and no label, tick is at index 5; a label and three
            // names move it to 9.
            std::istringstream header(runsHeader(varied, labelled));
            for (std::string column; std::getline(header, column, ',');) {
                columns.push_back(column);
            }
            const std::size_t tick = runsTickField(varied.size(), labelled);
            ASSERT_GT(columns.size(), tick);
            EXPECT_EQ(columns[tick], "tick") << varied.size() << " " << labelled;
        }
    }
    Parameters p;
    Colony colony = makeColony();
    applyDefaults(p, colony);
    p.breederPool[0].name = makeName("Slow, steady");
    // The brackets show that the table passes each name through the given function first and
    // quotes the result afterwards: the quotes end up outside the brackets.
    const auto bracketed = [](std::string_view name) {
        std::string text(1, '<');
        text.append(name);
        text.push_back('>');
        return text;
    };
    const std::string table = variantsTable(p, bracketed);
    // The line breaks at both ends make the search match a whole row, not part of a longer one.
    EXPECT_NE(table.find("\nbreeder_1,breeder,1,\"<Slow, steady>\"\n"), std::string::npos) << table;
    EXPECT_NE(table.find("\nmotility_3,motility,3,<Snail>\n"), std::string::npos) << table;
    EXPECT_EQ(table.substr(0, 25), "column,gene,variant,name\n");
}

}  // namespace
}  // namespace selva
