#include "experiment/sweep_output.hpp"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "experiment/series_check.hpp"
#include "experiment/tidy_csv.hpp"
#include "io/file_error.hpp"
#include "io/line_reader.hpp"
#include "io/replacing_file.hpp"
#include "model/toml_bounds.hpp"
#include "model/whole_number.hpp"
#include "store/param_file.hpp"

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

std::string suffix(const std::optional<Shard>& shard) {
    if (!shard) {
        return {};
    }
    std::string text = ".";
    text += std::to_string(shard->index);
    text += "-of-";
    text += std::to_string(shard->count);
    return text;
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

// Checks the header, or writes it into a file that holds at most a part of it (cut before
// its LF), and reads the rows while they pass, each with the header's fields; the caller cuts the
// file after the last one it keeps.
void resumeFile(const File& file, const std::string& header,
                const std::function<bool(std::string_view)>& keepRow) {
    const std::string_view expected(header.data(), header.size() - 1);
    LineReader lines(file, longestSweepLine);
    const auto first = lines.next();
    if (!first || (!first->ended && expected.starts_with(first->text))) {
        file.cutAt(0);
        file.write(header);
        return;
    }
    if (!first->ended || first->text != expected) {
        throw SweepError(file.path() + " does not hold this sweep's columns; cannot resume it");
    }
    const std::size_t fields = fieldCount(expected);
    while (const auto line = lines.next()) {
        if (!line->ended || fieldCount(line->text) != fields || !keepRow(line->text)) {
            return;
        }
    }
}

}  // namespace

namespace {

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
    record.experiment = readWholeFile(experimentPath, tomlSizeLimit);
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

std::string runsFileName(const std::optional<Shard>& shard) {
    return "runs" + suffix(shard) + ".csv";
}

std::string seriesFileName(const std::optional<Shard>& shard) {
    return "series" + suffix(shard) + ".csv";
}

std::string lockFileName(const std::optional<Shard>& shard) {
    return "sweep" + suffix(shard) + ".lock";
}

SweepColumns sweepColumns(const Experiment& experiment) {
    std::vector<std::string> varied;
    for (const Axis& axis : experiment.vary) {
        varied.push_back(axis.name);
    }
    const bool labelled = !experiment.points.empty();
    // series.csv carries what runs.csv has between seed and end: the label, the varied values.
    std::vector<std::string> carried;
    if (experiment.seriesParameters) {
        carried = varied;
        if (labelled) {
            carried.insert(carried.begin(), "label");
        }
    }
    return {runsHeader(varied, labelled), seriesHeader(carried),
            runsTickField(varied.size(), labelled)};
}

namespace {

void startFiles(SweepFiles& files, const SweepColumns& columns) {
    for (auto [file, path, header] :
         {std::tuple{&files.runs, &files.runsPath, &columns.runs},
          std::tuple{&files.series, &files.seriesPath, &columns.series}}) {
        if (path->empty()) {
            continue;
        }
        *file = openRegular(*path, O_WRONLY | O_CREAT | O_TRUNC);
        file->write(*header);
    }
}

// A whole row of runs.csv: its run, its final tick and where it ends in the file.
struct KeptRun {
    std::int64_t run;
    std::int64_t finalTick;
    long end;
};

// The rows of runs.csv that are whole and in the slice's order.
std::vector<KeptRun> keptRuns(const SweepFiles& files, const SweepColumns& columns,
                              const Grid& grid, std::uint64_t baseSeed, const Shard& slice) {
    std::vector<KeptRun> kept;
    long offset = static_cast<long>(columns.runs.size());
    resumeFile(files.runs, columns.runs, [&](std::string_view row) {
        const std::int64_t expected = slice.run(static_cast<std::int64_t>(kept.size()));
        const auto finalTick = numberField(row, columns.tickField);
        if (!isRowOfRun(row, expected, grid, baseSeed) || !finalTick) {
            return false;
        }
        offset += static_cast<long>(row.size()) + 1;
        kept.push_back({expected, *finalTick, offset});
        return true;
    });
    return kept;
}

// How many of the kept runs have every series row, and where the last of those rows ends.
std::pair<std::size_t, long> wholeSeries(const SweepFiles& files, const SweepColumns& columns,
                                         std::int32_t interval, const std::vector<KeptRun>& kept) {
    SeriesCheck check(interval);
    std::size_t complete = 0;
    long seriesEnd = static_cast<long>(columns.series.size());
    long offset = seriesEnd;
    if (!kept.empty()) {
        check.start(kept.front().run, kept.front().finalTick);
    }
    resumeFile(files.series, columns.series, [&](std::string_view row) {
        if (complete == kept.size() ||
            !check.next(numberField(row, 0).value_or(-1), numberField(row, 1).value_or(-1))) {
            return false;
        }
        offset += static_cast<long>(row.size()) + 1;
        if (check.complete()) {
            seriesEnd = offset;
            if (++complete < kept.size()) {
                check.start(kept[complete].run, kept[complete].finalTick);
            }
        }
        return true;
    });
    return {complete, seriesEnd};
}

// A run counts as done only with all of its series rows; the rows of any later run go.
void resumeFiles(SweepFiles& files, const SweepColumns& columns, const Experiment& experiment,
                 std::uint64_t baseSeed, const Shard& slice) {
    files.runs = openRegular(files.runsPath, O_RDWR);
    const std::vector<KeptRun> kept = keptRuns(files, columns, gridOf(experiment), baseSeed, slice);
    std::size_t complete = kept.size();
    if (!files.seriesPath.empty()) {
        files.series = openRegular(files.seriesPath, O_RDWR);
        long seriesEnd = 0;
        std::tie(complete, seriesEnd) = wholeSeries(files, columns, experiment.interval, kept);
        files.series.cutAt(seriesEnd);
    }
    files.runsDone = static_cast<std::int64_t>(complete);
    files.runs.cutAt(complete == 0 ? static_cast<long>(columns.runs.size())
                                   : kept[complete - 1].end);
}

}  // namespace

SweepFiles openSweepFiles(const std::string& dir, const Experiment& experiment,
                          std::uint64_t baseSeed, const std::optional<Shard>& shard, bool resume) {
    SweepFiles files;
    files.runsPath = join(dir, runsFileName(shard));
    if (experiment.series) {
        files.seriesPath = join(dir, seriesFileName(shard));
    }
    const SweepColumns columns = sweepColumns(experiment);
    if (resume) {
        std::error_code ignored;
        for (const std::string* path : {&files.runsPath, &files.seriesPath}) {
            if (!path->empty() && !fs::exists(*path, ignored)) {
                files.missing.push_back(fs::path(*path).filename().string());
            }
        }
    }
    if (!resume || !files.missing.empty()) {
        startFiles(files, columns);
    } else {
        resumeFiles(files, columns, experiment, baseSeed, shard.value_or(Shard{}));
    }
    return files;
}

void closeSweepFiles(SweepFiles& files) {
    if (files.series) {
        files.series.close();
    }
    files.runs.close();
}

}  // namespace selva
