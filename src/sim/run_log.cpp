/*
 * Writes the run log as comma-separated text, with quoted titles and names in the header and bare
 * numbers in the data lines. runLogHeader and runLogLine list their fields separately, so a change
 * to the order or number in one must be made in the other.
 */
#include "sim/run_log.hpp"

#include <array>
#include <charconv>

#include "model/colony.hpp"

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

// A data line's 16 numbers, each of at most 11 characters, and its separators.
class NumberLine {
  public:
    void add(int value) {
        if (end_ != text_.data()) {
            *end_++ = ',';
        }
        end_ = std::to_chars(end_, text_.data() + text_.size(), value).ptr;
    }
    void add(const std::array<int, 3>& counts) {
        for (const int count : counts) {
            add(count);
        }
    }
    std::string finish() {
        *end_++ = '\r';
        *end_++ = '\n';
        return {text_.data(), end_};
    }

  private:
    // Sixteen numbers of 11 characters, 15 commas and the line end take 193 of the 194 places. A
    // further field needs a larger array.
    std::array<char, 16 * 12 + 2> text_;
    // Points into this object's own array, so a copy would go on writing into the object it was
    // copied from.
    char* end_ = text_.data();
};

void appendNames(std::string& line, const GenePool& pool) {
    for (const GeneVariant& variant : pool) {
        appendText(line, trimmedName(variant.name));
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
    NumberLine line;
    // Whole seconds: lines written less than a second apart can show the same time.
    line.add(s.tick / ticksPerSecond);
    line.add(s.alive);
    line.add(counts.naturalDeaths);
    line.add(counts.antibioticDeaths);
    line.add(s.antibioticLevel);
    line.add(counts.lifespan);
    line.add(counts.breeder);
    line.add(counts.motility);
    line.add(counts.normal);
    line.add(counts.resistant);
    return line.finish();
}

void writeRunLog(Run& run) {
    // The caller must have checked that run.log is set. Tick 0 is a multiple of every interval, so
    // the header is written before any data line.
    if (run.state.tick == 0) {
        run.log->write(runLogHeader(run.params));
    }
    run.log->write(runLogLine(run.state, census(run.colony, run.state.births)));
}

}  // namespace selva
