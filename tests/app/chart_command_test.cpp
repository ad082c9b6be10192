/*
 * Feeds readChartRun small run logs, and files that are none, and checks which run it picks, how
 * it labels the run and what it says on a refusal. The logs are put together from header and line,
 * and each header begins a new run. Reading goes through capture, so err holds the message of the
 * latest call.
 */
#include "app/chart_command.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "app/command_fixture.hpp"

namespace selva {
namespace {

const std::string header =
    "\"Time\",\"Alive\",\"Natural deaths\",\"A/biotic deaths\",\"A/biotic level\",\"Longevity\","
    "\"Three score and ten\",\"Quickfader\",\"Slow\",\"Normal\",\"Prolific\",\"Speedy\","
    "\"Rambler\",\"Snail\",\"No resistance\",\"Resistant\"\r\n";

// Only the time and alive vary: the other columns stay as for one cell, whatever alive is.
std::string line(int seconds, int alive) {
    return std::to_string(seconds) + "," + std::to_string(alive) +
           ",0,0,0,0,1,0,0,1,0,0,1,0,1,0\r\n";
}

struct ChartCommand : CommandFixture {
    // Hides CommandFixture's read: this one takes a name in the scratch folder, not a path, and
    // returns no value on a refusal. The status given to capture means nothing.
    std::optional<RunHistory> read(const std::string& name, std::optional<int> run = {}) {
        std::optional<RunHistory> history;
        capture([&](std::FILE*, std::FILE* e) {
            history = readChartRun({file(name), run}, e);
            return 0;
        });
        return history;
    }
};

TEST_F(ChartCommand, TakesTheLastRunOrTheOneAskedFor) {
    write(file("output.dat"), header + line(0, 1) + line(1, 2) + header + line(0, 1) + header +
                                  line(0, 1) + line(1, 3) + line(2, 5));
    const std::optional<RunHistory> last = read("output.dat");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->samples.size(), 3u);
    EXPECT_EQ(last->source, "output.dat, run 3 of 3");
    const std::optional<RunHistory> first = read("output.dat", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->samples.back().alive, 2);
    EXPECT_EQ(err, "");

    write(file("run.log"), header + line(0, 1));
    EXPECT_EQ(read("run.log")->source, "run.log") << "a lone run needs no number";
}

TEST_F(ChartCommand, SaysWhyItCannotChartAFile) {
    // The second run is a bare header. It still counts, so asking for run 3 is refused against 2,
    // and the last run has no samples to chart.
    write(file("two.log"), header + line(0, 1) + header);
    write(file("dump.csv"), "index,position,genome,deathTick,divisionTick\n1,1340,2220,5,6\n");
    const std::tuple<std::string, std::optional<int>, std::string> cases[] = {
        {"missing.log", {}, "missing.log: No such file or directory\n"},
        {"dump.csv", {}, "dump.csv: line 1: not a run log"},
        {"two.log", 3, "two.log holds 2 runs, not 3\n"},
        {"two.log", {}, "two.log: run 2 has a header but no data lines\n"},
        {".", {}, ".: Is a directory\n"},
    };
    for (const auto& [name, run, message] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(read(name, run));
        EXPECT_NE(err.find(message), std::string::npos) << err;
        EXPECT_EQ(err.rfind("selvagorium: ", 0), 0u) << err;
    }
}

TEST_F(ChartCommand, RefusesAFifoAtOnce) {
    ASSERT_EQ(mkfifo(file("fifo").c_str(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return read("fifo"); });
    const bool answered = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
        // A writer lets a blocked open go, so that the test ends.
        close(open(file("fifo").c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_TRUE(answered) << "blocked on the FIFO";
    EXPECT_FALSE(reading.get());
    EXPECT_EQ(err, "selvagorium: " + file("fifo") + ": not a regular file\n");
}

}  // namespace
}  // namespace selva
