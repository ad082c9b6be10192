/*
 * Checks rows of a sweep's CSV files against what the sweep must have written, so that a resume
 * can tell where the good rows end. SeriesCheck keeps its place between rows: start names a run,
 * next then admits that run's ticks strictly in order, and once the run is complete it refuses
 * further rows until the next start.
 */
#include "experiment/series_check.hpp"

#include "model/random.hpp"
#include "model/whole_number.hpp"

namespace selva {

namespace {

template <class Number>
std::optional<Number> wholeField(std::string_view line, std::size_t n) {
    // A quoted field (a label, a variant's name) may hold commas, and "" for a quote.
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bool quoted = false;
        for (; at < line.size() && (quoted || line[at] != ','); ++at) {
            // A doubled quote flips the flag twice, so the field stays quoted.
            quoted ^= line[at] == '"';
        }
        if (at == line.size()) {
            return std::nullopt;
        }
        ++at;
    }
    const std::size_t end = std::min(line.find(',', at), line.size());
    return parseWholeNumber<Number>(line.substr(at, end - at));
}

}  // namespace

std::optional<std::int64_t> numberField(std::string_view line, std::size_t n) {
    return wholeField<std::int64_t>(line, n);
}

std::size_t fieldCount(std::string_view line) {
    std::size_t fields = 1;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            ++fields;
        }
    }
    return fields;
}

bool isRowOfRun(std::string_view row, std::int64_t run, const Grid& grid, std::uint64_t baseSeed) {
    // A field that is missing or not a number reads as nullopt, which equals no value, so the row
    // fails.
    return numberField(row, 0) == run && numberField(row, 1) == grid.pointOf(run) &&
           numberField(row, 2) == grid.replicateOf(run) &&
           wholeField<std::uint64_t>(row, 3) == runSeed(baseSeed, run);
}

void SeriesCheck::start(std::int64_t run, std::int64_t finalTick) {
    run_ = run;
    finalTick_ = finalTick;
    last_ = -1;
}

bool SeriesCheck::next(std::int64_t run, std::int64_t tick) {
    if (run != run_ || complete()) {
        return false;
    }
    // With interval 10 and final tick 25 the accepted ticks are 0, 10, 20 and 25: the min shortens
    // the last step.
    const std::int64_t expected = last_ < 0 ? 0 : std::min(last_ + interval_, finalTick_);
    if (tick != expected) {
        return false;
    }
    last_ = tick;
    return true;
}

}  // namespace selva
