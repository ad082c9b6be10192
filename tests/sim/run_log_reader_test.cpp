#include "sim/run_log_reader.hpp"

#include <gtest/gtest.h>

namespace selva {
namespace {

const std::string header =
    R"("Time","Alive","Natural deaths","A/biotic deaths","A/biotic level",)"
    R"("Longevity","Three score and ten","Quickfader","Slow","Normal","Prolific",)"
    R"("Speedy","Rambler","Snail","No resistance","Resistant")";

std::vector<RunHistory> read(const std::string& text) {
    LineReader in(text, runLogLineLimit);
    return readRunLog(in);
}

std::vector<RunSample> samples(const std::string& text) {
    const std::vector<RunHistory> runs = read(text);
    return runs.empty() ? std::vector<RunSample>{} : runs.back().samples;
}

TEST(RunLogReader, ReadsTimeAliveDeathsLevelAndResistant) {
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
    odd.replace(odd.find("Slow"), 4, "Slow, \"very\"");
    const std::vector<RunHistory> runs =
        read(header + "\r\n0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n5,2,0,0,0,0,2,0,0,2,0,0,2,0,2,0\r\n" +
             odd + "\r\n0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n" + header + "\r\n");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].samples.size(), 2u);
    EXPECT_EQ(runs[0].samples[1].tick, 25);
    EXPECT_EQ(runs[1].samples.size(), 1u);
    EXPECT_TRUE(runs[2].samples.empty()) << "a header alone is a run with no lines";
}

TEST(RunLogReader, RefusesWhatIsNotARunLog) {
    const std::string ok = "0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0";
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
        {header + "\r\n0,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\r\n", "line 2: field 16"},
        {header + "\r\n0,99999999999,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n", "line 2: field 2"},
        {header + "\r\n-5,1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n", "line 2: the time is out of range"},
        {header + "\r\n" + std::string(10'000'000, '7'), "line 2: the line is too long"},
        {std::string(10'000'000, '\0'), "line 1: the line is too long"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        try {
            read(text);
            ADD_FAILURE() << "accepted";
        } catch (const RunLogError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, message.size()), message) << error.what();
        }
    }
}

TEST(RunLogReader, ReadsALongLogWhole) {
    std::string text = header + "\r\n";
    constexpr int lines = 50'000;
    for (int t = 0; t < lines; ++t) {
        text += std::to_string(t) + ",1,0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n";
    }
    const std::vector<RunSample> all = samples(text);
    ASSERT_EQ(all.size(), std::size_t{lines});
    EXPECT_EQ(all.back().tick, (lines - 1) * 5);
}

}  // namespace
}  // namespace selva
