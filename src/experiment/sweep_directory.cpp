#include "experiment/sweep_directory.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <utility>

#include "io/file.hpp"
#include "io/file_error.hpp"
#include "io/line_reader.hpp"
#include "io/replacing_file.hpp"
#include "model/whole_number.hpp"
#include "store/param_file.hpp"
#include "store/toml_file.hpp"

namespace selva {

namespace {

namespace fs = std::filesystem;

constexpr const char* experimentName = "experiment.toml";
constexpr const char* recordName = "sweep.txt";
constexpr const char* variantsName = "variants.csv";
constexpr const char* paramsName = "params.dat";

std::string join(const std::string& dir, const std::string& name) {
    return (fs::path(dir) / name).string();
}

constexpr std::array<std::string_view, 3> recordKeys = {"version", "seed", "runs"};

// Far more than the three lines of sweep.txt.
constexpr std::size_t longestRecord = 4096;

std::string recordText(const SweepRecord& r) {
    return "version=" + r.version + "\nseed=" + std::to_string(r.seed) +
           "\nruns=" + std::to_string(r.runs) + "\n";
}

template <class Number>
bool parseNumber(std::string_view text, Number& value) {
    const auto number = parseWholeNumber<Number>(text);
    value = number.value_or(value);
    return number.has_value();
}

bool isRunRows(const std::string& name) {
    return (name.starts_with("runs") || name.starts_with("series")) && name.ends_with(".csv");
}

// series_summary.csv counts among the rows by its name; a report's summary.csv goes with them.
bool isSweepOutput(const std::string& name) {
    return name == recordName || name == variantsName || name == paramsName ||
           name == "summary.csv" || isRunRows(name);
}

// sweep.txt's version, seed and runs lines into the record.
void parseRecordText(const std::string& path, std::string text, SweepRecord& record) {
    if (text.size() > longestRecord) {
        throw SweepError(path + ": not a sweep record: larger than " +
                         std::to_string(longestRecord) + " bytes");
    }
    LineReader lines(std::move(text));
    // Each key once: a record without its seed would have a resume start on another one.
    std::array<bool, 3> seen{};
    int number = 0;
    while (const auto next = lines.next()) {
        ++number;
        const std::string_view line = next->text;
        const auto equals = line.find('=');
        const std::string_view key = line.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
        const auto k = static_cast<std::size_t>(
            std::find(recordKeys.begin(), recordKeys.end(), key) - recordKeys.begin());
        const bool ok = k < recordKeys.size() && !std::exchange(seen[k], true) &&
                        (k == 0   ? (record.version = value, true)
                         : k == 1 ? parseNumber(value, record.seed)
                                  : parseNumber(value, record.runs));
        if (!ok) {
            // The line itself may hold anything, even control characters: it is not shown.
            throw SweepError(path + ": not a sweep record: line " + std::to_string(number));
        }
    }
    for (std::size_t k = 0; k < recordKeys.size(); ++k) {
        if (!seen[k]) {
            throw SweepError(path + ": not a sweep record: no " + std::string(recordKeys[k]) +
                             "= line");
        }
    }
}

}  // namespace

std::optional<SweepRecord> readSweepRecord(const std::string& dir) {
    const std::string experimentPath = join(dir, experimentName);
    std::error_code ignored;
    if (!fs::exists(experimentPath, ignored)) {
        return std::nullopt;
    }
    SweepRecord record;
    // A copy too large is read no further than the bounds need to refuse it.
    record.experiment = readTomlFile(experimentPath);
    const std::string paramsPath = join(dir, paramsName);
    if (fs::exists(paramsPath, ignored)) {
        record.params = readParameterBytes(paramsPath);
    }
    const std::string recordPath = join(dir, recordName);
    parseRecordText(recordPath, readWholeFile(recordPath, longestRecord), record);
    return record;
}

namespace {

// Refuses a directory whose files are another sweep's; old is its record, if it has one.
void refuseAnotherSweep(const std::string& dir, const std::optional<SweepRecord>& old,
                        const SweepRecord& record) {
    for (const std::string& name : namesIn(dir)) {
        // Without experiment.toml, a record or variants may be a shard's of this sweep,
        // starting beside this one; rows would be another sweep's, unless that shard has
        // finished setting up since the record was read.
        if (!old && !isRunRows(name)) {
            continue;
        }
        const std::optional<SweepRecord> now = old ? old : readSweepRecord(dir);
        if (!now || !sameExperiment(*now, record)) {
            std::string message = dir;
            message += " holds the files of another sweep (";
            message += name;
            throw SweepError(message + "); choose another --out, or --replace to replace them");
        }
        return;
    }
}

// experiment.toml first, as it is written last: its presence says that the rest is there.
void removeSweepOutputs(const std::string& dir) {
    std::error_code error;
    if (!fs::remove(join(dir, experimentName), error) && error) {
        throw FileError(join(dir, experimentName), error.value());
    }
    for (const std::string& name : namesIn(dir)) {
        if (isSweepOutput(name) && !fs::remove(join(dir, name), error)) {
            throw FileError(join(dir, name), error.value());
        }
    }
}

// A file that already holds text is left as it is: a resume rewrites nothing.
void replaceChanged(const std::string& path, const std::string& text) {
    std::error_code ignored;
    if (fs::is_regular_file(fs::symlink_status(path, ignored)) &&
        fs::file_size(path, ignored) == text.size() && readWholeFile(path, text.size()) == text) {
        return;
    }
    replaceFile(path, text);
}

void writeRecordFiles(const std::string& dir, const SweepRecord& record,
                      const std::string& variants) {
    replaceChanged(join(dir, recordName), recordText(record));
    replaceChanged(join(dir, variantsName), variants);
    if (!record.params.empty()) {
        replaceChanged(join(dir, paramsName), record.params);
    }
    // Last, because its presence says that the rest is there.
    replaceChanged(join(dir, experimentName), record.experiment);
}

}  // namespace

void makeSweepDirectory(const std::string& dir) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(dir, error);
    if (fs::is_symlink(status) && !fs::exists(dir, error)) {
        throw SweepError(dir + ": a symbolic link to " + fs::read_symlink(dir, error).string() +
                         ", which does not exist");
    }
    if (fs::exists(dir, error) && !fs::is_directory(dir, error)) {
        throw SweepError(dir + ": not a directory");
    }
    fs::create_directories(dir, error);
    if (error) {
        throw FileError(dir, error.value());
    }
}

void prepareSweepDirectory(const std::string& dir, const SweepRecord& record,
                           const std::string& variants, bool replace) {
    const std::optional<SweepRecord> old = readSweepRecord(dir);
    const bool ours = old && sameExperiment(*old, record);
    if (!ours && !replace) {
        refuseAnotherSweep(dir, old, record);
    }
    if (old && !ours) {
        removeSweepOutputs(dir);
    }
    writeRecordFiles(dir, record, variants);
    const std::optional<SweepRecord> now = readSweepRecord(dir);
    if (!now || !sameExperiment(*now, record)) {
        throw SweepError("another sweep was started in " + dir + " at the same time");
    }
}

bool sameExperiment(const SweepRecord& a, const SweepRecord& b) {
    return a.experiment == b.experiment && a.params == b.params;
}

}  // namespace selva
