/*
 * Checks the HTML report of a sweep, from the escaping of single strings up to the written file.
 * Small helpers put outside text into HTML, JSON and script, reproduction tells how to run the
 * sweep again, and reportPage puts a tally, its source and the page's assets together. PageFixture
 * writes a sweep directory by hand, which tallySweep and readSweepSource read back, while the
 * HonestPage tests build tallies in memory to reach rare figures. Many checks look for exact
 * pieces of the page, so a change of wording, spacing or number format there must be made here
 * too.
 */
#include "report/report_page.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include "io/file_error.hpp"
#include "report/csv_fields.hpp"
#include "report/html_text.hpp"
#include "report/sweep_summary.hpp"
#include "support/nearly_all_extinct.hpp"
#include "support/temp_directory.hpp"

namespace selva {
namespace {

TEST(HtmlText, OutsideTextCannotOpenAnElementOrEndTheScript) {
    struct Case {
        std::string_view text, html, json, script;
    };
    const Case cases[] = {
        {"plain 1.5", "plain 1.5", "\"plain 1.5\"", "plain 1.5"},
        {"</script><b>", "&lt;/script&gt;&lt;b&gt;", "\"\\u003c/script\\u003e\\u003cb\\u003e\"",
         "<\\x2fscript><b>"},
        {"a \"q\" & 'b'", "a &quot;q&quot; &amp; &#39;b&#39;", "\"a \\\"q\\\" \\u0026 'b'\"",
         "a \"q\" & 'b'"},
        {"</SCRIPT <!-- <scripts a<b", "&lt;/SCRIPT &lt;!-- &lt;scripts a&lt;b",
         "\"\\u003c/SCRIPT \\u003c!-- \\u003cscripts a\\u003cb\"",
         "<\\x2fSCRIPT <\\x21-- <scripts a<b"},
        {"tab\tline\nback\\slash", "tab\tline\nback\\slash",
         "\"tab\\u0009line\\u000aback\\\\slash\"", "tab\tline\nback\\slash"},
        {"Θ é", "Θ é", "\"Θ é\"", "Θ é"},
    };
    for (const Case& c : cases) {
        // The helpers add to the end of the string they get, so a case starts with empty ones; the
        // numbers below are built up in one string by the same means.
        std::string html, json, script;
        appendHtmlText(html, c.text);
        appendJsonString(json, c.text);
        appendScriptText(script, c.text);
        EXPECT_EQ(html, c.html) << c.text;
        EXPECT_EQ(json, c.json) << c.text;
        EXPECT_EQ(script, c.script) << c.text;
    }
    std::string numbers;
    // A number keeps the digits needed to read back the same double, a missing one becomes null,
    // and a whole one gets no decimal point.
    appendJsonNumber(numbers, 0.1 + 0.2);
    numbers += ',';
    appendJsonNumber(numbers, std::nullopt);
    numbers += ',';
    appendJsonNumber(numbers, -3);
    EXPECT_EQ(numbers, "0.30000000000000004,null,-3");
}

TEST(Reproduction, SaysWhatTheSweepNeedsToRunAgain) {
    const testing::TempDirectory scratch{"selva-again"};
    SweepSource source{"runs/dose count.out", "[run]\nseed = 5\n", "0.2.0", 5, true, false};
    Reproduction again = reproduction(source);
    // The last part of the directory's path is used, and quoted because a shell would split it at
    // the space.
    EXPECT_EQ(again.command, "selvagorium sweep experiment.toml --out 'dose count.out'");
    ASSERT_EQ(again.needs.size(), 2u);
    EXPECT_EQ(again.needs.front(),
              "the experiment file above, saved as experiment.toml in a directory where "
              "dose count.out does not exist yet; the runs are the same for any --jobs or "
              "--shard");
    EXPECT_NE(again.needs.back().find("selvagorium 0.2.0"), std::string::npos);

    // "." has no name of its own, so the name must come from the current directory's full path.
    source.dir = ".";
    EXPECT_EQ(reproduction(source).command,
              "selvagorium sweep experiment.toml --out " +
                  std::filesystem::current_path().filename().string());

    // The trailing slash has to go first, since the last part of the path "exp.out/" would be
    // empty. Compared with the first source, a parameters file and a seed missing from the
    // experiment file add one need each, which makes four.
    source = {"exp.out/", "params = \"base.dat\"\n", "0.2.0", 1234567, false, true};
    again = reproduction(source);
    EXPECT_EQ(again.command, "selvagorium sweep experiment.toml --out exp.out");
    ASSERT_EQ(again.needs.size(), 4u);
    EXPECT_NE(again.needs[1].find("exp.out/params.dat is a copy"), std::string::npos)
        << again.needs[1];
    // The base seed has to be written into the file by hand; without it a new sweep would not be
    // tied to the same runs.
    EXPECT_NE(again.needs[2].find("seed = 1234567 in its [run] table"), std::string::npos)
        << again.needs[2];
}

// A sweep directory written by hand, with outside text in every place the page shows.
struct PageFixture : ::testing::Test {
    // The paths below are relative, so the tests count on this member having made its directory
    // the current one. As a member it is built before the constructor's body runs.
    testing::TempDirectory scratch{"selva-page"};

    static void write(const std::string& path, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it. Binary mode keeps the line ends as written.
        std::ofstream(path, std::ios::binary) << text;
    }

    PageFixture() {
        std::filesystem::create_directory("exp.out");
        // No seed is given here, so the page must tell the reader to add the 99 recorded in
        // sweep.txt.
        write("exp.out/experiment.toml",
              "# doses </script><script>alert(1)</script> & more\n[vary]\ndoseCount = [1, 4]\n"
              "[run]\nreplicates = 3\n");
        write("exp.out/sweep.txt", "version=0.2.0\nseed=99\nruns=6\n");
        // The first label needs no quotes in CSV. The second holds a comma and quotes, so it is
        // quoted with its inner quotes doubled and reads back as <i>, "quoted".
        write("exp.out/runs.csv",
              "run,point,replicate,seed,label,doseCount,end,tick,births,alive,natural_deaths,"
              "antibiotic_deaths,doses,level,resistant,resistant_share\n"
              "1,1,1,9,</script><b>,1,extinct,100,50,0,30,20,1,0,0,\n"
              "2,1,2,9,</script><b>,1,extinct,300,70,0,40,30,1,0,0,\n"
              "3,1,3,9,</script><b>,1,last-tick,32000,90,10,50,30,1,0,8,0.8\n"
              "4,2,1,9,\"<i>, \"\"quoted\"\"\",4,esc,500,20,4,10,6,4,0,1,0.25\n"
              "5,2,2,9,\"<i>, \"\"quoted\"\"\",4,esc,400,20,4,10,6,4,0,1,0.25\n"
              "6,2,3,9,\"<i>, \"\"quoted\"\"\",4,extinct,300,20,0,10,6,4,0,0,\n");
        // Runs 1 and 4 have a sample at tick 5 and the others stop at tick 0, so the number of
        // runs behind a mean falls along the course.
        write("exp.out/series.csv",
              "run,tick,alive,resistant\n1,0,1,0\n1,5,3,1\n2,0,1,0\n3,0,1,0\n4,0,1,0\n4,5,2,1\n"
              "5,0,1,0\n6,0,1,0\n");
    }

    const PageAssets assets{{"var library = '</script>';", "page();"}, "body{}", "MIT & <ISC>"};
};

TEST_F(PageFixture, OutsideTextIsEscapedEverywhere) {
    const SweepTally tally = tallySweep("exp.out");
    const std::string page = reportPage(tally, readSweepSource("exp.out"), assets);
    // The data block and each script, and no other.
    std::size_t ends = 0;
    // Looks for the tag without its >, because a browser also ends a script at </script followed
    // by a space or a slash. Outside text that slipped through would raise the count above three.
    for (auto at = page.find("</script"); at != std::string::npos;
         at = page.find("</script", at + 1)) {
        ++ends;
    }
    EXPECT_EQ(ends, 3u);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    EXPECT_NE(page.find("<td>&lt;/script&gt;&lt;b&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>&lt;i&gt;, &quot;quoted&quot;</td>"), std::string::npos);
    EXPECT_NE(page.find("# doses &lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt; &amp; more"),
              std::string::npos);
    EXPECT_NE(page.find("\"values\":[\"\\u003c/script\\u003e\\u003cb\\u003e\",\"1\"]"),
              std::string::npos);
    // In a JavaScript string \x2f is a slash, so the library's variable still holds </script> when
    // it runs, while the HTML parser sees no end tag.
    EXPECT_NE(
        page.find("<script>var library = '<\\x2fscript>';</script>\n<script>page();</script>"),
        std::string::npos);
    EXPECT_NE(page.find("<style>\nbody{}</style>"), std::string::npos);
    EXPECT_NE(page.find("MIT &amp; &lt;ISC&gt;"), std::string::npos);
    EXPECT_NE(page.find("seed = 99 in its [run] table"), std::string::npos);
}

TEST_F(PageFixture, TheDataHoldsTheFiguresOfSummaryCsv) {
    const SweepTally tally = tallySweep("exp.out");
    const std::string page = reportPage(tally, readSweepSource("exp.out"), assets);
    // Each point's figures, in summary.csv's order, as [runs, value, low, high].
    const std::string csv = summaryCsv(tally);
    std::map<std::string, std::string> expected;
    std::vector<std::string> fields;
    // Skips the header line. Each turn then takes one row up to its line end and starts the next
    // just after it.
    std::size_t start = csv.find('\n') + 1;
    while (start < csv.size()) {
        const std::size_t end = csv.find('\n', start);
        ASSERT_TRUE(splitCsvLine(std::string_view(csv).substr(start, end - start), fields));
        // Rows of one point share their first field, so their figures gather in one list in the
        // order of the rows; the first of them opens the list.
        std::string& list = expected[fields[0]];
        list += list.empty() ? "\"figures\":[" : ",";
        const auto number = [](const std::string& field) { return field.empty() ? "null" : field; };
        // Counts from the end of the row, where runs, value, low and high stand, so the fields
        // before them may vary in number.
        const std::size_t n = fields.size();
        list += "[" + fields[n - 4] + "," + number(fields[n - 3]) + "," + number(fields[n - 2]) +
                "," + number(fields[n - 1]) + "]";
        start = end + 1;
    }
    ASSERT_EQ(expected.size(), 2u);
    for (const auto& [point, list] : expected) {
        // The added bracket closes the list, so a page with further figures after the expected
        // ones would not match.
        EXPECT_NE(page.find(list + "]"), std::string::npos) << "point " << point << ": " << list;
    }
    EXPECT_NE(page.find("\"measures\":[\"share_extinct\",\"share_births_limit\","),
              std::string::npos);
    EXPECT_NE(page.find("\"keyNames\":[\"label\",\"doseCount\"]"), std::string::npos);
    EXPECT_NE(page.find("<p id=\"runs\">6 of 6 runs, base seed 99"), std::string::npos);
}

TEST(HonestPage, NoShareReadsAllOrNoneAndCutEndsSayTheyAreCut) {
    SweepTally tally;
    tally.keyNames = {"doseCount"};
    PointTally& nearly = tally.points[1];
    nearly.values = {"6"};
    for (const RunOutcome& run : testing::nearlyAllExtinct()) {
        nearly.add(run);
    }
    // 99,999 of 100,000: four digits would round the share to 1.
    PointTally& all = tally.points[2];
    all.values = {"8"};
    all.add({2, 32000, 30000, 19800, 9000, 1200, 8, 0});
    // Starts at 1 because the run above is the first of the 100,000: it is not extinct and these
    // 99,999 are.
    for (int run = 1; run < 100000; ++run) {
        all.add({0, 1500, 400, 0, 300, 100, 8, 0});
    }
    // tallySweep is not used here, so the totals are set by hand to match the runs added.
    tally.runsFound = tally.runsPlanned = nearly.runs + all.runs;
    const std::string page = reportPage(tally, {"exp.out", "", "0.2.0", 1, true, false}, {});
    // The interval about 39.6 is symmetric before it is cut: 94.52 lies 54.92 above the mean, so
    // the low end would be -15.32, and the page shows 0 with the mark. The share of 0.5 is cut at
    // both 0 and 1. The last cell gets more digits than the first, so that 0.99999 does not read
    // as 1.
    for (const char* cell : {
             "<td>0.998 <span class=\"interval\">[0.9927, 0.9995]</span></td>",
             "<td>39.6 <span class=\"interval\">[0 (cut), 94.52]</span></td>",
             "<td>0.5 <span class=\"interval\">[0 (cut), 1 (cut)]</span></td>",
             "<td>0.99999 <span class=\"interval\">[0.9999, 0.999998]</span></td>",
         }) {
        EXPECT_NE(page.find(cell), std::string::npos) << cell;
    }
    EXPECT_NE(page.find("An end marked (cut)"), std::string::npos);
}

// Four runs taken over at 100 to 400 and one censored at 500: median 300, its interval's top
// not reached; a point never taken over has no median at all.
TEST(HonestPage, AMedianNotReachedSaysSoAndIsNullInTheData) {
    SweepTally tally;
    tally.keyNames = {"doseCount"};
    tally.takeover = true;
    PointTally& taken = tally.points[1];
    taken.values = {"1"};
    // Of five runs, the share not yet taken over falls to 0.8, 0.6, 0.4 and 0.2 at these ticks. It
    // first reaches half or less at 300, which is the median.
    for (std::int64_t tick : {100, 200, 300, 400}) {
        taken.add({2, 1000, 400, 300, 100, 0, 1, 200});
        taken.takeover.add(tick, 1000);
    }
    taken.add({0, 500, 300, 0, 200, 100, 1, 0});
    // No takeover was seen, so the run counts as not taken over up to its end at tick 500, after
    // the last takeover at 400.
    taken.takeover.add(std::nullopt, 500);
    PointTally& never = tally.points[2];
    never.values = {"4"};
    for (int run = 0; run < 3; ++run) {
        never.add({0, 500, 300, 0, 200, 100, 4, 0});
        never.takeover.add(std::nullopt, 500);
    }
    tally.runsFound = tally.runsPlanned = taken.runs + never.runs;
    const std::string page = reportPage(tally, {"exp.out", "", "0.2.0", 1, true, false}, {});
    // In the data a figure is runs, value, low and high: five runs, median 300, low 100 and no
    // upper end. The doubled bracket shows that the median is the last figure in the point's list.
    for (const char* text : {
             "<th>share_ever_resistant_majority</th><th>median_takeover_tick</th>",
             "<td>300 <span class=\"interval\">[100, not reached]</span></td>",
             "<td>not reached</td>",
             "[5,300,100,null]]",
             "[3,null,null,null]]",
         }) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
    // JSON has no infinity, so an open end must not be printed as one. The search covers the whole
    // page, so its wording cannot hold these three letters in a row either.
    EXPECT_EQ(page.find("inf"), std::string::npos);
}

// Where the page's markup is not closed as it was opened; and the text of its h1 and h2
// headings, tags left out.
struct Markup {
    // Empty when the markup closes as it should. The headings hold the tag's name, a space and the
    // text, as in "h2 Summary".
    std::string problem;
    std::vector<std::string> headings;
};

// Walks from tag to tag with a stack of open elements: a start tag is pushed, and an end tag must
// match the top. The first mismatch ends the walk with a problem and no headings.
Markup readMarkup(std::string_view page) {
    // Elements without an end tag. One that is not listed here would stay on the stack and be
    // reported, so a page that starts to use another must add it.
    static const std::set<std::string, std::less<>> empty = {"meta", "br", "hr", "img", "input"};
    Markup markup;
    std::vector<std::string> open;
    std::size_t headingStart = 0;
    std::size_t at = 0;
    while ((at = page.find('<', at)) != std::string_view::npos) {
        // Takes the next > as the end of the tag, so it relies on attribute values holding none.
        const std::size_t end = page.find('>', at);
        if (end == std::string_view::npos) {
            return {"a tag not closed at " + std::to_string(at), {}};
        }
        // For </h2> this is "/h2", which loses its slash to give the name h2; for <p id="runs">
        // the name stops at the space.
        std::string_view tag = page.substr(at + 1, end - at - 1);
        const bool closing = tag.starts_with('/');
        tag.remove_prefix(closing ? 1 : 0);
        const std::string name(tag.substr(0, tag.find_first_of(" \n")));
        const std::size_t tagStart = at;
        at = end + 1;
        // Names starting with ! are the doctype and comments, which open nothing.
        if (name.starts_with('!') || empty.contains(name)) {
            continue;
        }
        if (!closing) {
            open.push_back(name);
            // Remembers where the heading's text begins, just past its tag; tags nested in the
            // heading leave it alone.
            headingStart = name == "h1" || name == "h2" ? at : headingStart;
            if (name == "script" || name == "style") {
                // Scripts may hold < as plain text, which must not be read as a tag. Without an
                // end tag the position becomes npos, the loop ends, and the element is reported as
                // never closed.
                at = page.find("</" + name, at);  // raw text to its end tag
            }
            continue;
        }
        if (open.empty() || open.back() != name) {
            return {"</" + name + "> closes <" + (open.empty() ? "nothing" : open.back()) + ">",
                    {}};
        }
        open.pop_back();
        if (name == "h1" || name == "h2") {
            std::string text;
            bool inTag = false;
            for (const char c : page.substr(headingStart, tagStart - headingStart)) {
                // Drops what stands between < and >, so a heading of Sweep <code>exp.out</code>
                // becomes "Sweep exp.out". The > itself turns inTag off, so the next line has to
                // leave it out separately.
                inTag = c == '<' || (inTag && c != '>');
                text += inTag || c == '>' ? "" : std::string(1, c);
            }
            markup.headings.push_back(name + " " + text);
        }
    }
    if (!open.empty()) {
        markup.problem = "<" + open.back() + "> is never closed";
    }
    return markup;
}

TEST_F(PageFixture, TheHeadingsAreExactAndEveryElementIsClosed) {
    const SweepTally tally = tallySweep("exp.out");
    // The page is expected to have the "Over time" heading and the courses element, which need the
    // samples of series.csv.
    ASSERT_TRUE(tally.series);
    const std::string page = reportPage(tally, readSweepSource("exp.out"), assets);
    const Markup markup = readMarkup(page);
    EXPECT_EQ(markup.problem, "");
    EXPECT_EQ(markup.headings,
              (std::vector<std::string>{"h1 Sweep exp.out", "h2 Summary",
                                        "h2 Measures against the varied parameters", "h2 Over time",
                                        "h2 The experiment file", "h2 To run it again"}));
    EXPECT_NE(page.find("<div id=\"courses\"></div>"), std::string::npos);
    // All three runs of point 1 have a sample at tick 0, run 1 alone at tick 5, and none after
    // that.
    EXPECT_NE(page.find("\"alive\":{\"runs\":[3,1,0,"), std::string::npos);
    // The reader above sees each way a page's markup can come apart.
    const std::pair<std::string, std::string> broken[] = {
        {"</h2>", "</body> closes <h2>"},
        {"</table>", "</div> closes <table>"},
        {"</html>", "<html> is never closed"},
        {"</code>", "</h1> closes <code>"},
    };
    // A missing end tag shows where the enclosing element closes: with the first </h2> gone, later
    // elements still pair up among themselves until </body> meets the open h2. With </html> gone
    // nothing follows to clash, so the check after the loop finds it.
    for (const auto& [end, problem] : broken) {
        std::string cut = page;
        cut.erase(cut.find(end), end.size());
        EXPECT_EQ(readMarkup(cut).problem, problem) << "without the first " << end;
    }
}

TEST_F(PageFixture, APageThatCannotBeWrittenLeavesNoFile) {
    const SweepTally tally = tallySweep("exp.out");
    const SweepSource source = readSweepSource("exp.out");
    // The directory does not exist, so no file can be made there; in the next attempt a directory
    // already has the page's name.
    EXPECT_THROW(writeReportPage("missing/page.html", tally, source, assets), FileError);
    std::filesystem::create_directory("taken.html");
    EXPECT_THROW(writeReportPage("taken.html", tally, source, assets), FileError);
    writeReportPage("page.html", tally, source, assets);
    // Counted after both failures and one success, so a partial or temporary file left by any of
    // the three calls would raise the number above 3.
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) {
        ++names;
    }
    EXPECT_EQ(names, 3u) << "exp.out, taken.html and page.html alone";
    EXPECT_TRUE(std::filesystem::is_directory("taken.html"));
}

}  // namespace
}  // namespace selva
