/*
 * Checks what a sweep tells its user while it runs. The helper drives ProgressReport against a
 * temporary file, which is not a terminal, and returns the finished lines; progressBar, the form
 * drawn in a pane, is tested directly as a function of its width.
 */
#include "experiment/progress_report.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace selva {
namespace {

// The report's lines on a file that is not a terminal, for calls with done = from..total.
std::vector<std::string> lines(bool quiet, std::int64_t from, std::int64_t total) {
    std::FILE* err = std::tmpfile();
    ProgressReport report(err, quiet);
    for (std::int64_t done = from; done <= total; ++done) {
        report(done, total);
    }
    // Goes back to the start to read what was written; C also requires a reposition or flush
    // between writing to a stream and reading from it.
    std::rewind(err);
    std::vector<std::string> result;
    std::string line;
    for (int c; (c = std::fgetc(err)) != EOF;) {
        if (c == '\n') {
            result.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    std::fclose(err);
    EXPECT_EQ(line, "") << "a line without its end";
    return result;
}

TEST(ProgressReport, WritesALineEveryFivePercentOffATerminal) {
    const std::vector<std::string> shown = lines(false, 0, 40);
    // Each of the 40 runs is 2.5%, so two runs make a step, and the steps 0 to 20 give 21 lines.
    ASSERT_EQ(shown.size(), 21u);
    const std::regex form(R"(sweep: (\d+)/40 runs \((\d+)%\), \d+:\d\d elapsed, \d+:\d\d left)");
    std::int64_t step = -1;
    for (const std::string& line : shown) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, form)) << line;
        // Steps must rise by exactly one from line to line, which rules out both repeats and gaps.
        EXPECT_EQ(std::stoll(match[2]) / 5, step + 1) << line;
        step = std::stoll(match[2]) / 5;
    }
    EXPECT_EQ(shown.back().rfind("sweep: 40/40 runs (100%)", 0), 0u) << shown.back();
}

TEST(ProgressReport, QuietOrEmptySaysNothing) {
    EXPECT_EQ(lines(true, 0, 40), std::vector<std::string>{});
    // This makes a single call with 0 of 0 runs, which has no percentage.
    EXPECT_EQ(lines(false, 0, 0), std::vector<std::string>{});
}

// A resumed sweep starts with runs done: the first call only sets the pace's start.
TEST(ProgressReport, AResumedSweepStartsFromTheRunsItFound) {
    const std::vector<std::string> shown = lines(false, 30, 40);
    ASSERT_FALSE(shown.empty());
    // Run 31 of 40 is 77.5%, and the percentage is cut down rather than rounded.
    EXPECT_EQ(shown.front().rfind("sweep: 31/40 runs (77%)", 0), 0u) << shown.front();
    EXPECT_EQ(shown.back().rfind("sweep: 40/40 runs (100%)", 0), 0u) << shown.back();
}

// A bar wider than its pane wraps, and each redraw then adds a line: it must fit in any pane.
TEST(ProgressReport, TheBarFitsItsPane) {
    struct Case {
        std::size_t columns;
        const char* bar;
    };
    // One column stays free. The text takes 35 columns and the brackets with their space 3, so a
    // pane of 60 leaves 59 - 38 = 21 cells, 10 of them filled. The bar has at most 30 cells and is
    // dropped below 10, hence the change between 49 and 48. At 35 the text no longer fits and the
    // short form replaces it.
    const Case cases[] = {
        {120, "[###############...............] 20/40 runs  1:05 elapsed  1:05 left"},
        {80, "[###############...............] 20/40 runs  1:05 elapsed  1:05 left"},
        {60, "[##########...........] 20/40 runs  1:05 elapsed  1:05 left"},
        {49, "[#####.....] 20/40 runs  1:05 elapsed  1:05 left"},
        {48, "20/40 runs  1:05 elapsed  1:05 left"},
        {36, "20/40 runs  1:05 elapsed  1:05 left"},
        {35, "20/40  1:05 left"},
        {16, "20/40"},
        {4, "20/"},
        {0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(progressBar(20, 40, "1:05", "1:05", c.columns), c.bar) << c.columns;
    }
    EXPECT_EQ(progressBar(0, 7, "0:00", "?", 44), "[..........] 0/7 runs  0:00 elapsed  ? left");
    EXPECT_EQ(progressBar(7, 7, "0:00", "0:00", 80).substr(0, 32),
              "[" + std::string(30, '#') + "]");
}

}  // namespace
}  // namespace selva
