/*
 * Feeds log text held in memory through a line reader into the log parser and checks the samples,
 * the run count and the error texts that come back. The small helpers hide the reader, so a test
 * is a string in and either a RunLog or a RunLogError out. Well-formed logs, logs of several runs,
 * refused input and one very long log are covered in turn. Log times are in seconds and samples in
 * ticks, five to a second, which the expected values rely on.
 */
#include "sim/run_log_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace selva {
namespace {

// Holds 16 quoted names, the same count as the fields of a data line, and no line end, so that
// each test picks its own.
const std::string header =
    R"("Time","Alive","Natural deaths","A/biotic deaths","A/biotic level",)"
    R"("Longevity","Three score and ten","Quickfader","Slow","Normal","Prolific",)"
    R"("Speedy","Rambler","Snail","No resistance","Resistant")";

RunLog read(const std::string& text, std::optional<int> which = {}) {
    // The limit makes the reader refuse an endless line, which the 10,000,000 byte cases below
    // depend on.
    LineReader in(text, runLogLineLimit);
    return readRunLog(in, which);
}

std::vector<RunSample> samples(const std::string& text) {
    return read(text).run.samples;
}

TEST(RunLogReader, ReadsTimeAliveDeathsLevelAndResistant) {
    // A sample's order is not the line's: after tick and alive comes the last field, resistant,
    // then the two death counts and the level. So 30 s becomes tick 150 and the closing 7 moves to
    // third place.
    const std::vector<RunSample> expected{{0, 1, 0, 0, 0, 0}, {150, 40, 7, 3, 2, 1200}};
    for (const std::string end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : "CR LF");
        const std::string text = header + end + "0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0" + end +
                                 "30,40,3,2,1200,5,30,5,10,20,10,1,38,1,33,7" + end;
        EXPECT_EQ(samples(text), expected);
        EXPECT_EQ(samples(text.substr(0, text.size() - end.size())), expected)
            << "without an end to the last line";
    }
}

TEST(RunLogReader, EachHeaderStartsARun) {
    // Names may hold commas and quotes, which the writer does not escape.
    std::string odd = header;
    // The changed header has an extra comma, so splitting it at commas would give more than 16
    // names; it must still start run 2.
    odd.replace(odd.find("Slow"), 4, "Slow, \"very\"");
    const std::string text =
        header + "\r\n0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n5,2,0,0,0,0,2,0,0,2,0,0,2,0,2,0\r\n" +
        odd + "\r\n0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n" + header + "\r\n";
    // Each pair is a run number, from 1, and its sample count. No number gives 0 samples, as the
    // last run here has, and 4 lies past the end yet is no error.
    const std::pair<std::optional<int>, std::size_t> cases[] = {
        {1, 2}, {2, 1}, {3, 0}, {{}, 0}, {4, 0}};
    for (const auto& [which, size] : cases) {
        SCOPED_TRACE(which.value_or(0));
        const RunLog log = read(text, which);
        EXPECT_EQ(log.runs, 3);
        EXPECT_EQ(log.run.samples.size(), size) << "a header alone is a run with no lines";
    }
    // The second line's 5 s times 5 ticks.
    EXPECT_EQ(read(text, 1).run.samples[1].tick, 25);
}

TEST(RunLogReader, RefusesWhatIsNotARunLog) {
    const std::string ok = "0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0";
    // Each message is only the start of the expected text. In the third case the literal is split
    // after \x7f because the E that follows would be read as one more hex digit. A doubled CR
    // loses only one to the line end, so the other spoils field 16.
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty file, not a run log"},
        {"index,position,genome\n1,1340,2220\n", "line 1: not a run log"},
        {ok + "\r\n", "line 1: not a run log"},
        {"\x7f"
         "ELF\x02\x01\x01\0\0\0",
         "line 1: not a run log"},
        {header + "\r\n0,1,0,0,0\r\n", "line 2: 5 fields where a run log line has 16"},
        {header + "\r\n" + ok + ",7\r\n", "line 2: 17 fields where a run log line has 16"},
        {header + "\r\n" + ok + "\r\n\r\n", "line 3: 1 fields where a run log line has 16"},
        {header + "\r\n0,1,0,0,x,0,1,0,0,1,0,0,1,0,1,0\r\n",
         "line 2: field 5 \"x\" is not a whole number"},
        {header + "\r\n0,1,0,0,0,0,1,0,0,1,0,0,1,0,1, 0\r\n",
         "line 2: field 16 \" 0\" is not a whole number"},
        {header + "\r\n0,1,0,0,\x1b]0;x\x07,0,1,0,0,1,0,0,1,0,1,0\r\n",
         "line 2: field 5 \"\\u001B]0;x\\u0007\" is not a whole number"},
        {header + "\r\n0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\r\n", "line 2: field 16"},
        {header + "\r\n0,99999999999,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n", "line 2: field 2"},
        {header + "\r\n-5,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n", "line 2: the time is out of range"},
        {header + "\r\n0,-5,0,0,0,0,1,0,0,1,0,0,1,0,1,-7\r\n",
         "line 2: field 2 \"-5\" is negative, which no count is"},
        {header + "\r\n0,5,0,0,0,0,1,0,0,1,0,0,1,0,1,-7\r\n",
         "line 2: field 16 \"-7\" is negative, which no count is"},
        {header + "\r\n5,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n" + ok + "\r\n",
         "line 3: the time goes back from 5 s to 0 s"},
        {header + "\r\n" + std::string(10'000'000, '7'), "line 2: the line is too long"},
        {std::string(10'000'000, '\0'), "line 1: the line is too long"},
    };
    for (const auto& [text, message] : cases) {
        // Cut short to keep the huge inputs out of a failure report.
        SCOPED_TRACE(text.substr(0, 60));
        try {
            read(text);
            ADD_FAILURE() << "accepted";
        } catch (const RunLogError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, message.size()), message) << error.what();
        }
    }
}

// A run far longer than a chart has columns comes thinned to a bounded number of samples that
// keep its ends and every peak and trough: the chart of a day-long log is drawn from them.
TEST(RunLogReader, ThinsALongRunKeepingItsEndsAndExtremes) {
    std::string text = header + "\r\n";
    constexpr int lines = 200'000;
    for (int t = 0; t < lines; ++t) {
        // The other lines cycle from 1 to 50, so 99,999 and 0 occur once each and thinning by a
        // fixed step could miss them.
        const int alive = t == 123'457 ? 99'999 : t == 77'777 ? 0 : 1 + t % 50;
        text +=
            std::to_string(t) + "," + std::to_string(alive) + ",0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n";
    }
    const std::vector<RunSample> kept = samples(text);
    EXPECT_LT(kept.size(), std::size_t{40'000});
    // Must stop the test here, since front() and back() need an element.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front().tick, 0);
    EXPECT_EQ(kept.back().tick, (lines - 1) * 5);
    EXPECT_TRUE(
        std::is_sorted(kept.begin(), kept.end(),
                       [](const RunSample& a, const RunSample& b) { return a.tick < b.tick; }));
    const auto has = [&](int tick, int alive) {
        // Compares whole samples, so a kept extreme must carry its own tick: 123,457 becomes
        // 617,285.
        return std::find(kept.begin(), kept.end(), RunSample{tick * 5, alive, 0, 0, 0, 0}) !=
               kept.end();
    };
    EXPECT_TRUE(has(123'457, 99'999)) << "the peak";
    EXPECT_TRUE(has(77'777, 0)) << "the trough";
}

}  // namespace
}  // namespace selva
