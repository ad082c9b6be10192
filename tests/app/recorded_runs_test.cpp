// Many batch runs against figures recorded before the simulation was tuned for speed: each
// case's end line, dump and run log must hash to what the untuned code wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

#include "app/batch.hpp"
#include "app/command_fixture.hpp"
#include "app/params_command.hpp"

namespace selva {
namespace {

// Parameter files made as a user would, with params set; "defaults" is no file at all.
const std::map<std::string, Assignments> parameterFiles = {
    {"defaults", {}},
    // Every decision of one-in odds 1 takes the n = 1 path; conjugations end quickly.
    {"always",
     {{"mutationOdds", "1"},
      {"conjugationOdds", "1"},
      {"conjugationTicks", "3"},
      {"motilityPool.2.low", "1"},
      {"seedGenome", "1331"}}},
    // The largest odds, short division stages and long conjugations.
    {"rare",
     {{"mutationOdds", "32767"},
      {"conjugationOdds", "32767"},
      {"conjugationTicks", "400"},
      {"motilityPool.1.low", "32767"},
      {"motilityPool.3.low", "3"},
      {"stage1End", "1"},
      {"stage2End", "2"},
      {"stage3End", "3"},
      {"seedGenome", "3111"},
      {"seedPosition", "4980"}}},
    // A strong, fast regimen that can wipe the colony out.
    {"harsh",
     {{"peakLevel", "30000"},
      {"killLevelNormal", "2000"},
      {"killLevelResistant", "4000"},
      {"riseTicks", "20"},
      {"fallTicks", "900"},
      {"doseIntervalTicks", "90"},
      {"doseCount", "6"},
      {"mutationOdds", "7"},
      {"seedPosition", "101"}}},
    // Odd odds and ranges, on the top row, resistant from the start.
    {"odd",
     {{"conjugationOdds", "3"},
      {"mutationOdds", "13"},
      {"motilityPool.1.low", "7"},
      {"motilityPool.2.low", "2"},
      {"breederPool.2.low", "1"},
      {"breederPool.2.high", "2"},
      {"lifespanPool.2.low", "31"},
      {"lifespanPool.2.high", "32767"},
      {"seedGenome", "2221"},
      {"seedPosition", "180"}}},
};

const std::uint64_t seeds[] = {0, 1, 7, 42, 2026, 18446744073709551615u};

const std::vector<std::int32_t> regimens[] = {{}, {1500}, {2200, 2300, 2700}};

struct Case {
    std::string name;
    std::uint64_t seed;
    std::optional<std::int32_t> until;
    std::vector<std::int32_t> regimenAt;
    std::optional<std::int32_t> logInterval;
    bool stopWhenExtinct = false;
};

// Short runs over every seed and regimen with the log intervals in turn; then whole runs to
// the births limit, the last tick or extinction.
std::vector<Case> cases(const std::string& file) {
    std::vector<Case> all;
    const std::optional<std::int32_t> intervals[] = {std::nullopt, 1, 37};
    int turn = 0;
    for (const std::uint64_t seed : seeds) {
        for (std::size_t r = 0; r < std::size(regimens); ++r) {
            const auto interval = intervals[turn++ % 3];
            std::ostringstream name;
            name << file << " seed " << seed << " regimen " << r << " until 2800 log "
                 << interval.value_or(0);
            all.push_back({name.str(), seed, 2800, regimens[r], interval});
        }
    }
    for (const std::uint64_t seed : {seeds[1], seeds[4]}) {
        const std::size_t r = turn++ % std::size(regimens);
        const bool stop = turn % 2 == 0;
        std::ostringstream name;
        name << file << " seed " << seed << " regimen " << r << " whole log 50"
             << (stop ? " stop" : "");
        all.push_back({name.str(), seed, std::nullopt, regimens[r], 50, stop});
    }
    return all;
}

// FNV-1a, 64 bits: enough to tell one output from another.
std::uint64_t hashOf(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }
    return hash;
}

// The lines of one parameter file's cases: name, tab, figure.
std::map<std::string, std::string> recordedFigures(const std::string& file) {
    std::ifstream in(SELVA_RECORDED_RUNS);
    std::map<std::string, std::string> figures;
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.rfind('\t');
        if (line.rfind(file + ' ', 0) == 0) {
            figures[line.substr(0, tab)] = line.substr(tab + 1);
        }
    }
    return figures;
}

struct RecordedRuns : CommandFixture, ::testing::WithParamInterface<std::string> {
    std::string makeFile(const std::string& name, const Assignments& assignments) {
        ParamsOptions options;
        options.action = ParamsOptions::Action::set;
        options.file = file(name + ".dat");
        options.set = assignments;
        EXPECT_EQ(capture([&](std::FILE* o, std::FILE* e) { return runParams(options, o, e); }), 0)
            << err;
        return *options.file;
    }

    std::string figure(const Case& c, const std::optional<std::string>& params) {
        BatchOptions options;
        options.params = params;
        options.script = {c.seed, c.until, c.regimenAt};
        options.stopWhenExtinct = c.stopWhenExtinct;
        options.dump = file("dump.csv");
        if (c.logInterval) {
            options.log = file("log.csv");
            options.logInterval = c.logInterval;
        }
        const int status =
            capture([&](std::FILE* o, std::FILE* e) { return runBatch(options, o, e); });
        const std::string log = c.logInterval ? read(*options.log) : "";
        std::ostringstream text;
        text << std::hex
             << hashOf(std::to_string(status) + '\0' + out + '\0' + err + '\0' +
                       read(*options.dump) + '\0' + log)
             << ' ' << out.substr(0, out.size() - 1);
        return text.str();
    }
};

TEST_P(RecordedRuns, EveryCaseWritesWhatTheUntunedCodeWrote) {
    const std::string& name = GetParam();
    std::optional<std::string> params;
    if (name != "defaults") {
        params = makeFile(name, parameterFiles.at(name));
    }
    const auto recorded = recordedFigures(name);
    const auto all = cases(name);
    EXPECT_EQ(recorded.size(), all.size()) << "recorded figures in " << SELVA_RECORDED_RUNS;
    for (const Case& c : all) {
        const auto it = recorded.find(c.name);
        const std::string actual = figure(c, params);
        EXPECT_TRUE(it != recorded.end() && it->second == actual) << c.name << '\t' << actual;
    }
}

INSTANTIATE_TEST_SUITE_P(ParameterFiles, RecordedRuns,
                         ::testing::Values("defaults", "always", "rare", "harsh", "odd"));

}  // namespace
}  // namespace selva
