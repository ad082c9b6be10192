#include "report/point_tally.hpp"

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <regex>

#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "experiment/merge.hpp"
#include "experiment/series_check.hpp"
#include "experiment/sweep_columns.hpp"
#include "experiment/sweep_directory.hpp"
#include "experiment/sweep_error.hpp"
#include "experiment/sweep_file_names.hpp"
#include "experiment/sweep_plan.hpp"
#include "io/file.hpp"
#include "io/line_reader.hpp"
#include "model/colony.hpp"
#include "model/whole_number.hpp"
#include "report/csv_fields.hpp"

namespace selva {

namespace {

namespace fs = std::filesystem;

// Where runs.csv's columns stand, found by name, so that columns added later do not matter.
struct RunColumns {
    std::size_t run = 0, point = 0, end = 0, tick = 0, births = 0, alive = 0, naturalDeaths = 0,
                antibioticDeaths = 0, doses = 0, resistant = 0;
    std::size_t firstKey = 0;             // the varied values (and label) stand from here to end
    std::optional<std::size_t> takeover;  // resistant_majority_tick, which older sweeps lack
    std::size_t fields = 0;
};

// Every count of a run (births, the living, deaths, doses) is a 16-bit model value, and no run
// passes lastTick: a larger figure is not a run's.
constexpr std::int64_t largestCount = std::numeric_limits<std::int16_t>::max();

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string where(const std::string& path, std::int64_t line) {
    return path + ":" + std::to_string(line) + ": ";
}

// A line the reader stopped at: one still being written is left out, one longer than any a
// sweep writes is refused.
void refuseOverlong(const Line& line, const std::string& path, std::int64_t number) {
    if (!line.ended && line.text.size() > longestSweepLine) {
        throw SweepError(where(path, number) + "longer than any line of a sweep (" +
                         std::to_string(longestSweepLine) + " bytes)");
    }
}

void refuseByteOrderMark(std::string_view header, const std::string& path) {
    if (header.starts_with(byteOrderMark)) {
        throw SweepError(where(path, 1) +
                         "begins with a byte order mark, which a sweep never writes; save the "
                         "file as UTF-8 without one");
    }
}

RunColumns findColumns(const std::string& path, const std::vector<std::string>& header) {
    RunColumns c;
    c.fields = header.size();
    const std::pair<const char*, std::size_t*> named[] = {
        {"run", &c.run},
        {"point", &c.point},
        {"end", &c.end},
        {"tick", &c.tick},
        {"births", &c.births},
        {"alive", &c.alive},
        {"natural_deaths", &c.naturalDeaths},
        {"antibiotic_deaths", &c.antibioticDeaths},
        {"doses", &c.doses},
        {"resistant", &c.resistant},
        {"seed", &c.firstKey},
    };
    for (const auto& [name, place] : named) {
        const auto found = std::find(header.begin(), header.end(), name);
        if (found == header.end()) {
            throw SweepError(where(path, 1) + "not the header of runs.csv: no column " + name);
        }
        *place = static_cast<std::size_t>(found - header.begin());
    }
    const auto takeover = std::find(header.begin(), header.end(), "resistant_majority_tick");
    if (takeover != header.end()) {
        c.takeover = static_cast<std::size_t>(takeover - header.begin());
    }
    ++c.firstKey;
    if (c.firstKey > c.end) {
        throw SweepError(where(path, 1) + "not the header of runs.csv: end before seed");
    }
    return c;
}

// A sweep's file for reading; a dangling link in its place is no file still to come.
File openSweepFile(const std::string& path) {
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(path, ignored)) && !fs::exists(path, ignored)) {
        throw SweepError(path + ": a symbolic link to a file that does not exist");
    }
    return openRegular(path, O_RDONLY);
}

std::int64_t number(const std::vector<std::string>& fields, std::size_t at, const char* name,
                    const std::string& path, std::int64_t line,
                    std::int64_t largest = std::numeric_limits<std::int64_t>::max(),
                    std::int64_t smallest = 0) {
    const auto value = parseWholeNumber<std::int64_t>(fields[at]);
    if (!value || *value < smallest || *value > largest) {
        throw SweepError(where(path, line) + "not a row of runs.csv: " + name + " is \"" +
                         fields[at] + "\"");
    }
    return *value;
}

RunOutcome outcomeOf(const std::vector<std::string>& f, const RunColumns& c,
                     const std::string& path, std::int64_t line) {
    RunOutcome run;
    const auto end = std::find(runEnds.begin(), runEnds.end(), std::string_view(f[c.end]));
    if (end == runEnds.end()) {
        throw SweepError(where(path, line) + "not a row of runs.csv: no run ends as \"" + f[c.end] +
                         "\"");
    }
    run.end = static_cast<std::size_t>(end - runEnds.begin());
    run.tick = number(f, c.tick, "tick", path, line, lastTick);
    run.births = number(f, c.births, "births", path, line, largestCount);
    run.alive = number(f, c.alive, "alive", path, line, largestCount);
    run.naturalDeaths = number(f, c.naturalDeaths, "natural_deaths", path, line, largestCount);
    run.antibioticDeaths =
        number(f, c.antibioticDeaths, "antibiotic_deaths", path, line, largestCount);
    run.doses = number(f, c.doses, "doses", path, line, largestCount);
    // The resistant are some of the living.
    run.resistant = number(f, c.resistant, "resistant", path, line, run.alive);
    return run;
}

// A series file read beside its runs file: the rows of each run in turn.
class SeriesRows {
  public:
    explicit SeriesRows(const std::string& path)
        : path_(path), file_(openSweepFile(path)), lines_(file_, longestSweepLine) {
        std::vector<std::string> header;
        const auto line = lines_.next();
        if (line) {
            refuseOverlong(*line, path, 1);
            refuseByteOrderMark(line->text, path);
        }
        if (!line || !line->ended || !splitCsvLine(line->text, header)) {
            throw SweepError(path + ": not a series file of a sweep");
        }
        const std::pair<const char*, std::size_t*> named[] = {
            {"run", &run_}, {"tick", &tick_}, {"alive", &alive_}, {"resistant", &resistant_}};
        for (const auto& [name, place] : named) {
            const auto found = std::find(header.begin(), header.end(), name);
            if (found == header.end()) {
                throw SweepError(where(path, 1) + "not the header of series.csv: no column " +
                                 name);
            }
            *place = static_cast<std::size_t>(found - header.begin());
        }
        next();
    }

    // Run's rows into its point's course, leaving the rows of later runs. Each is a sample the
    // run can have: from tick 0 to its final tick, the resistant some of the living.
    void tallyRun(std::int64_t run, std::int64_t finalTick, std::int32_t interval,
                  TimeCourse& course) {
        for (; line_ && lineRun_ <= run; next()) {
            if (lineRun_ < run) {
                throw SweepError(where(path_, number_) + "not a row of series.csv: run " +
                                 std::to_string(lineRun_) + " has no row in its file of runs");
            }
            const auto tick = numberField(line_->text, tick_);
            const auto alive = numberField(line_->text, alive_);
            const auto resistant = numberField(line_->text, resistant_);
            if (!tick || !alive || !resistant) {
                throw SweepError(where(path_, number_) + "not a row of series.csv");
            }
            if (*tick < 0 || *alive < 0 || *alive > largestCount || *resistant < 0 ||
                *resistant > *alive) {
                throw SweepError(where(path_, number_) +
                                 "not a row of series.csv: a tick or count below 0, more "
                                 "living than a run holds, or more resistant than living");
            }
            if (*tick > finalTick) {
                throw SweepError(where(path_, number_) + "not a row of series.csv: tick " +
                                 std::to_string(*tick) + " after its run's end at tick " +
                                 std::to_string(finalTick));
            }
            course.addSample(interval, *tick, *alive, *resistant);
        }
    }

    // Reads the rows after the last run of the file of runs, which may be a run still being
    // written, so that a row out of order there is refused rather than hiding the rows behind.
    void readRest() {
        while (line_) {
            next();
        }
    }

  private:
    void next() {
        line_ = lines_.next();
        ++number_;
        if (line_ && !line_->ended) {
            refuseOverlong(*line_, path_, number_);
            line_.reset();
        }
        if (!line_) {
            return;
        }
        // A run's rows come together and in run order, as a sweep writes them.
        const std::optional<std::int64_t> run = numberField(line_->text, run_);
        if (!run || *run < 1) {
            throw SweepError(where(path_, number_) + "not a row of series.csv");
        }
        if (*run < lineRun_) {
            throw SweepError(where(path_, number_) + "not a row of series.csv: run " +
                             std::to_string(*run) + " after run " + std::to_string(lineRun_) +
                             ", where each run's rows come together and in order");
        }
        lineRun_ = *run;
    }

    std::string path_;
    File file_;
    LineReader lines_;
    std::optional<Line> line_;
    std::int64_t number_ = 1;
    std::int64_t lineRun_ = 0;  // the run of line_
    std::size_t run_ = 0, tick_ = 0, alive_ = 0, resistant_ = 0;
};

// The runs a file of runs may hold: those of its shard, up to the sweep's last, each at the
// point the grid gives it.
struct RunRule {
    Shard shard;
    std::int64_t runs = 0;
    Grid grid;
    const SweepPlan* plan = nullptr;  // for the points' regimens; none when F1 is never pressed
};

// The doses a point's regimen gives, once F1 has been pressed.
std::int64_t doseCountAt(const SweepPlan& plan, std::int64_t point) {
    Parameters parameters;
    Colony colony = makeColony();
    static_cast<void>(pointParameters(plan, point, parameters, colony));
    return parameters.doseCount;
}

// One of the files of runs, read a row at a time, with its series file if it has one.
class RunRows {
  public:
    RunRows(const std::string& path, const std::string& seriesPath, const RunRule& rule)
        : path_(path), file_(openSweepFile(path)), lines_(file_, longestSweepLine), rule_(rule) {
        if (!seriesPath.empty()) {
            series_.emplace(seriesPath);
        }
        if (!advance()) {
            throw SweepError(path + ": empty; not a file of runs");
        }
        refuseByteOrderMark(fields_.front(), path);
        columns_ = findColumns(path, fields_);
        keyNames_.assign(fields_.begin() + static_cast<long>(columns_.firstKey),
                         fields_.begin() + static_cast<long>(columns_.end));
        readRow();
    }

    const std::string& path() const { return path_; }
    const std::vector<std::string>& keyNames() const { return keyNames_; }
    bool takeover() const { return columns_.takeover.has_value(); }
    bool more() const { return more_; }
    std::int64_t run() const { return run_; }

    // The current row into the tally, then on to the next.
    void tallyInto(SweepTally& tally) {
        const std::int64_t point =
            number(fields_, columns_.point, "point", path_, line_, rule_.grid.points(), 1);
        // A run's point follows from its index: a row saying otherwise would count it elsewhere.
        if (point != rule_.grid.pointOf(run_)) {
            throw SweepError(where(path_, line_) + "not a row of runs.csv: run " +
                             std::to_string(run_) + " is at point " +
                             std::to_string(rule_.grid.pointOf(run_)) + ", not point " +
                             std::to_string(point));
        }
        PointTally& tallied = tally.points[point];
        if (tallied.runs == 0) {
            tallied.values.assign(fields_.begin() + static_cast<long>(columns_.firstKey),
                                  fields_.begin() + static_cast<long>(columns_.end));
            tallied.doseCount = rule_.plan != nullptr ? doseCountAt(*rule_.plan, point) : 0;
        }
        const RunOutcome outcome = outcomeOf(fields_, columns_, path_, line_);
        tallied.add(outcome);
        if (tally.takeover) {
            // Empty when never; otherwise a tick the run lived to.
            const std::string& field = fields_[*columns_.takeover];
            tallied.takeover.add(field.empty() ? std::nullopt
                                               : std::optional(number(fields_, *columns_.takeover,
                                                                      "resistant_majority_tick",
                                                                      path_, line_, outcome.tick)),
                                 outcome.tick);
        }
        if (runEnds[outcome.end] == std::string_view("births-limit") &&
            outcome.doses < tallied.doseCount) {
            ++tallied.birthsLimitBeforeLastDose;
        }
        ++tally.runsFound;
        tally.horizon = std::max(tally.horizon, outcome.tick);
        if (series_) {
            series_->tallyRun(run_, outcome.tick, tally.interval, tallied.course);
            if (runEnds[outcome.end] == std::string_view("extinct")) {
                tallied.course.addExtinction(tally.interval, outcome.tick);
            }
        }
        readRow();
    }

  private:
    // The next whole line into fields_; false at the end or at a line still being written.
    bool advance() {
        const auto line = lines_.next();
        if (line) {
            refuseOverlong(*line, path_, line_ + 1);
        }
        if (!line || !line->ended) {
            return false;
        }
        ++line_;
        if (!splitCsvLine(line->text, fields_)) {
            throw SweepError(where(path_, line_) + "a quoted field is not closed");
        }
        return true;
    }

    void readRow() {
        more_ = advance();
        if (!more_) {
            if (series_) {
                series_->readRest();
            }
            return;
        }
        if (fields_.size() != columns_.fields) {
            throw SweepError(where(path_, line_) +
                             "not a row of runs.csv: " + std::to_string(fields_.size()) +
                             " fields for " + std::to_string(columns_.fields) + " columns");
        }
        // Runs and points are numbered from 1.
        const std::int64_t run = number(fields_, columns_.run, "run", path_, line_,
                                        std::numeric_limits<std::int64_t>::max(), 1);
        // Each run once, in order, so that no run is counted twice.
        if (run > rule_.runs) {
            throw SweepError(where(path_, line_) + "not a row of runs.csv: run " +
                             std::to_string(run) + " is past the sweep's " +
                             std::to_string(rule_.runs) + " runs");
        }
        if ((run - 1) % rule_.shard.count != rule_.shard.index - 1) {
            throw SweepError(where(path_, line_) + "not a row of runs.csv: run " +
                             std::to_string(run) + " is not one of shard " +
                             std::to_string(rule_.shard.index) + " of " +
                             std::to_string(rule_.shard.count));
        }
        if (run <= run_) {
            throw SweepError(where(path_, line_) + "not a row of runs.csv: run " +
                             std::to_string(run) + " after run " + std::to_string(run_) +
                             ", where each run comes once and in order");
        }
        run_ = run;
    }

    std::string path_;
    File file_;
    LineReader lines_;
    RunRule rule_;
    std::optional<SeriesRows> series_;
    RunColumns columns_;
    std::vector<std::string> keyNames_;
    std::vector<std::string> fields_;
    std::int64_t line_ = 0;
    std::int64_t run_ = 0;
    bool more_ = false;
};

// series.csv beside runs.csv, series.K-of-N.csv beside runs.K-of-N.csv.
std::string seriesPathOf(const std::string& runsPath) {
    const fs::path path(runsPath);
    return (path.parent_path() / ("series" + path.filename().string().substr(4))).string();
}

// Whether the name is there, as a file or as any link, so that a dangling link is opened and
// refused rather than taken for a file not written yet.
bool present(const fs::path& path) {
    std::error_code ignored;
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

struct RunFile {
    std::string path;
    Shard shard;
};

// runs.csv; without it, the shards' files of the one slicing that merge would take, in shard
// order.
std::vector<RunFile> runFiles(const std::string& dir) {
    const fs::path merged = fs::path(dir) / runsFileName(std::nullopt);
    if (present(merged)) {
        return {{merged.string(), Shard{}}};
    }
    const std::optional<std::int64_t> count = shardSlicing(dir);
    if (!count) {
        return {};
    }
    static const std::regex shardName(R"(runs\.([0-9]+)-of-([0-9]+)\.csv)");
    std::vector<RunFile> shards;
    for (const std::string& name : namesIn(dir)) {
        std::smatch match;
        if (!std::regex_match(name, match, shardName)) {
            continue;
        }
        const Shard shard{parseWholeNumber<std::int64_t>(match[1].str()).value_or(0), *count};
        if (name == runsFileName(shard)) {
            shards.push_back({(fs::path(dir) / name).string(), shard});
        }
    }
    std::sort(shards.begin(), shards.end(),
              [](const RunFile& a, const RunFile& b) { return a.shard.index < b.shard.index; });
    return shards;
}

}  // namespace

SweepTally tallySweep(const std::string& dir) {
    std::error_code ignored;
    if (!fs::is_directory(dir, ignored)) {
        throw SweepError(dir + " is not a directory of a sweep");
    }
    const std::optional<SweepRecord> record = readSweepRecord(dir);
    if (!record) {
        throw SweepError(dir + " holds no sweep (no experiment.toml)");
    }
    const Experiment experiment =
        parseExperiment(record->experiment, (fs::path(dir) / "experiment.toml").string());
    SweepTally tally;
    tally.runsPlanned = record->runs;
    tally.interval = experiment.interval;
    std::vector<std::unique_ptr<RunRows>> files;
    const std::vector<RunFile> paths = runFiles(dir);
    // The time courses only when every runs file has its series beside it.
    tally.series = experiment.series && !paths.empty();
    for (const RunFile& file : paths) {
        tally.series = tally.series && present(seriesPathOf(file.path));
    }
    const Grid grid = gridOf(experiment);
    // Without a press of F1 no run has a regimen to be cut short.
    std::optional<SweepPlan> plan;
    if (!experiment.regimenAt.empty()) {
        plan = recordedPlan(experiment, record->params, record->seed);
    }
    for (const auto& [path, shard] : paths) {
        files.push_back(std::make_unique<RunRows>(
            path, tally.series ? seriesPathOf(path) : "",
            RunRule{shard, tally.runsPlanned, grid, plan ? &*plan : nullptr}));
        if (files.back()->keyNames() != files.front()->keyNames()) {
            throw SweepError(path + ": other columns than in " + files.front()->path());
        }
        tally.files.push_back(fs::path(path).filename().string());
    }
    if (!files.empty()) {
        tally.keyNames = files.front()->keyNames();
        tally.takeover = std::all_of(files.begin(), files.end(),
                                     [](const auto& file) { return file->takeover(); });
    }
    // The shards' rows in run order, as a merge would join them, so that every sum is taken
    // in the same order and the summary is the merged files' to the last bit.
    while (true) {
        RunRows* next = nullptr;
        for (const auto& file : files) {
            if (file->more() && (next == nullptr || file->run() < next->run())) {
                next = file.get();
            }
        }
        if (next == nullptr) {
            break;
        }
        next->tallyInto(tally);
    }
    if (tally.series) {
        for (auto& [point, tallied] : tally.points) {
            tallied.course.finish(tally.interval, tally.horizon);
        }
    }
    return tally;
}

}  // namespace selva
