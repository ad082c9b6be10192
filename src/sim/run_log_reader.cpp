/*
 * Turns the text of a run log into the samples of one run. Lines come one at a time: a header line
 * starts a run, and any other line must split into sixteen whole numbers, which become one
 * RunSample. The wanted samples pass through ThinnedSamples, so a long run is not held whole.
 * Lines of the other runs are checked just as strictly, and the first bad line ends the reading
 * with a RunLogError.
 */
#include "sim/run_log_reader.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "model/colony.hpp"
#include "model/shown_text.hpp"
#include "model/whole_number.hpp"
#include "sim/thinned_samples.hpp"

namespace selva {

namespace {

constexpr std::size_t fieldCount = 16;

// The names in between may hold commas and quotes, so a header is known by its two ends.
constexpr std::string_view headerStart =
    R"("Time","Alive","Natural deaths","A/biotic deaths","A/biotic level",)";
constexpr std::string_view headerEnd = R"(,"No resistance","Resistant")";

std::string at(int line, std::string_view what) {
    return "line " + std::to_string(line) + ": " + std::string(what);
}

// The next line without its LF and one CR before it; nothing at the end of the input.
std::optional<std::string_view> nextLine(LineReader& in, int number) {
    const std::optional<Line> line = in.next();
    if (!line) {
        return std::nullopt;
    }
    if (line->text.size() > runLogLineLimit) {
        throw RunLogError(number, "the line is too long for a run log");
    }
    std::string_view text = line->text;
    // A last line without its LF keeps a CR it ends in, as part of its last field.
    if (line->ended && text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool isHeader(std::string_view line) {
    // The length matters because both ends carry the comma where they meet: without this test,
    // headerStart followed by just "No resistance","Resistant" would pass, one comma serving both.
    return line.size() >= headerStart.size() + headerEnd.size() && line.starts_with(headerStart) &&
           line.ends_with(headerEnd);
}

std::int32_t number(std::string_view field, int line, std::size_t index) {
    const auto value = parseWholeNumber<std::int32_t>(field);
    if (!value) {
        throw RunLogError(line, "field " + std::to_string(index + 1) + " \"" +
                                    shownText(field.substr(0, 20)) + "\" is not a whole number");
    }
    return *value;
}

RunSample sample(std::string_view text, int line) {
    std::array<std::string_view, fieldCount> fields;
    std::size_t count = 0;
    for (std::size_t start = 0;; ++count) {
        const std::size_t comma = text.find(',', start);
        // Fields past the sixteenth are counted but not stored, so that the error can give the
        // true number. At the last field comma is npos, and substr cuts the huge length down to
        // what is left.
        if (count < fieldCount) {
            fields[count] = text.substr(start, comma - start);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    // Until here count is the number of commas, one less than the fields. An empty line has one
    // empty field and so is refused.
    if (++count != fieldCount) {
        throw RunLogError(line, std::to_string(count) + " fields where a run log line has 16");
    }
    std::array<std::int32_t, fieldCount> values{};
    for (std::size_t i = 0; i < fieldCount; ++i) {
        values[i] = number(fields[i], line, i);
    }
    const std::int32_t seconds = values[0];
    // At 5 ticks a second the largest time is 429496729 s, which makes 2147483645 ticks and still
    // fits in 32 bits.
    if (seconds < 0 || seconds > std::numeric_limits<std::int32_t>::max() / ticksPerSecond) {
        throw RunLogError(line, "the time is out of range");
    }
    for (std::size_t i = 1; i < fieldCount; ++i) {
        if (values[i] < 0) {
            throw RunLogError(line, "field " + std::to_string(i + 1) + " \"" +
                                        std::string(fields[i]) +
                                        "\" is negative, which no count is");
        }
    }
    // Index 15 is the header's last column, Resistant, and 1 to 4 follow headerStart; the columns
    // between are checked, then dropped.
    return {seconds * ticksPerSecond, values[1], values[15], values[2], values[3], values[4]};
}

}  // namespace

RunLogError::RunLogError(int line, const std::string& reason)
    : Error(line > 0 ? at(line, reason) : reason), line_(line) {}

RunLog readRunLog(LineReader& in, std::optional<int> which) {
    RunLog log;
    ThinnedSamples samples;
    std::int32_t previous = 0;
    int number = 0;
    // number is raised only after a line has come, so an error inside nextLine needs the + 1, and
    // 0 after the loop means there was no line.
    while (const std::optional<std::string_view> line = nextLine(in, number + 1)) {
        ++number;
        if (isHeader(*line)) {
            ++log.runs;
            previous = 0;
            // When the last run is wanted, each header drops the run before it, so a log ending in
            // a bare header gives no samples.
            if (!which) {
                samples = ThinnedSamples();
            }
            continue;
        }
        if (log.runs == 0) {
            throw RunLogError(number,
                              "not a run log: it starts without the header line "
                              "\"Time\",\"Alive\",...");
        }
        const RunSample s = sample(*line, number);
        // Equal times pass, since samples less than a second apart share one whole second.
        if (s.tick < previous) {
            throw RunLogError(number, "the time goes back from " +
                                          std::to_string(previous / ticksPerSecond) + " s to " +
                                          std::to_string(s.tick / ticksPerSecond) + " s");
        }
        previous = s.tick;
        if (!which || log.runs == *which) {
            samples.add(s);
        }
    }
    if (number == 0) {
        throw RunLogError(0, "empty file, not a run log");
    }
    if (!which || *which <= log.runs) {
        log.run.samples = samples.take();
    }
    return log;
}

}  // namespace selva
