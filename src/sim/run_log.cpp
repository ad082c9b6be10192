#include "sim/run_log.hpp"

#include <cerrno>

#include "model/colony.hpp"
#include "model/file_error.hpp"

namespace selva {

namespace {

void appendText(std::string& line, std::string_view text) {
    if (!line.empty()) {
        line += ',';
    }
    line += '"';
    line += text;
    line += '"';
}

void appendNumber(std::string& line, int value) {
    if (!line.empty()) {
        line += ',';
    }
    line += std::to_string(value);
}

void appendNames(std::string& line, const GenePool& pool) {
    for (const GeneVariant& variant : pool) {
        appendText(line, trimmedName(variant.name));
    }
}

void appendCounts(std::string& line, const std::array<int, 3>& counts) {
    for (int count : counts) {
        appendNumber(line, count);
    }
}

// Every byte, so that a name holding a NUL keeps the rest of the line.
void writeLine(const RunLog& log, const std::string& line) {
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), log.file) != line.size() ||
        std::fflush(log.file) != 0) {
        throw FileError(log.name, errno != 0 ? errno : EIO);
    }
}

}  // namespace

std::string runLogHeader(const Parameters& p) {
    std::string line;
    for (std::string_view title :
         {"Time", "Alive", "Natural deaths", "A/biotic deaths", "A/biotic level"}) {
        appendText(line, title);
    }
    appendNames(line, p.lifespanPool);
    appendNames(line, p.breederPool);
    appendNames(line, p.motilityPool);
    appendText(line, "No resistance");
    appendText(line, "Resistant");
    return line + "\r\n";
}

std::string runLogLine(const RunState& s, const Census& counts) {
    std::string line;
    appendNumber(line, s.tick / ticksPerSecond);
    appendNumber(line, s.alive);
    appendNumber(line, counts.naturalDeaths);
    appendNumber(line, counts.antibioticDeaths);
    appendNumber(line, s.antibioticLevel);
    appendCounts(line, counts.lifespan);
    appendCounts(line, counts.breeder);
    appendCounts(line, counts.motility);
    appendNumber(line, counts.normal);
    appendNumber(line, counts.resistant);
    return line + "\r\n";
}

void writeRunLog(Run& run) {
    if (run.state.tick == 0) {
        writeLine(run.log, runLogHeader(run.params));
    }
    writeLine(run.log, runLogLine(run.state, census(run.colony, run.state.births)));
}

}  // namespace selva
