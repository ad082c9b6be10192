/*
 * Joins the shard files of a sweep into one runs file and, if the experiment has series, one
 * series file, with the runs in ascending order. The rows are not sorted: the run number tells
 * which shard must have the next row in view, so one pass over all shards is enough. Each row is
 * checked against the experiment and the sweep's record before the merge goes on. A shard that
 * fails is dropped with its problem noted while the others are still checked, and the merged files
 * are committed only if no problem was noted.
 */
#include "experiment/merge.hpp"

#include <fcntl.h>

#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "experiment/series_check.hpp"
#include "experiment/sweep_columns.hpp"
#include "experiment/sweep_directory.hpp"
#include "experiment/sweep_error.hpp"
#include "experiment/sweep_file_names.hpp"
#include "experiment/sweep_lock.hpp"
#include "experiment/tidy_csv.hpp"
#include "io/file.hpp"
#include "io/line_reader.hpp"
#include "io/replacing_file.hpp"
#include "model/whole_number.hpp"

namespace selva {

namespace {

namespace fs = std::filesystem;

// Whole lines of a shard file, one at a time, with the next one in view.
class ShardReader {
  public:
    explicit ShardReader(const std::string& path)
        : file_(openRegular(path, O_RDONLY)), lines_(file_, longestSweepLine) {
        advance();
    }
    ShardReader(const ShardReader&) = delete;
    ShardReader& operator=(const ShardReader&) = delete;

    // Also true for an empty file, and once a last line without its LF is reached.
    bool atEnd() const { return !line_; }
    const std::string& path() const { return file_.path(); }
    // The line in view, without its LF.
    std::string_view line() const { return line_.value_or(std::string_view{}); }
    // Runs are numbered from 1, so the -1 for an unreadable field matches none of them.
    std::int64_t run() const { return numberField(line(), 0).value_or(-1); }

    void advance() {
        const std::optional<Line> next = lines_.next();
        // A last line without its LF was cut off: it does not count.
        line_ = next && next->ended ? std::optional(next->text) : std::nullopt;
    }

  private:
    // Must stay declared before lines_, which is constructed from it.
    File file_;
    LineReader lines_;
    // Only a view of text held elsewhere, so what line() returned must be used before the next
    // advance().
    std::optional<std::string_view> line_;
};

}  // namespace

// Takes the slice count from the file names alone: runs.2-of-5.csv gives 5. It does not require
// all five to be there. Merged files have no K-of-N part and do not match.
std::optional<std::int64_t> shardSlicing(const std::string& dir) {
    static const std::regex name(R"((runs|series)\.([0-9]+)-of-([0-9]+)\.csv)");
    std::set<std::int64_t> counts;
    for (const std::string& file : namesIn(dir)) {
        std::smatch match;
        if (!std::regex_match(file, match, name)) {
            continue;
        }
        const auto k = parseWholeNumber<std::int64_t>(match[2].str());
        const auto n = parseWholeNumber<std::int64_t>(match[3].str());
        // The pattern admits digits only, but still lets through 0-of-3, 4-of-3 and numbers too
        // long to parse.
        if (!k || !n || *k < 1 || *k > *n) {
            throw SweepError((fs::path(dir) / file).string() +
                             " is not a shard file: K-of-N needs 1 <= K <= N");
        }
        counts.insert(*n);
    }
    if (counts.empty()) {
        return std::nullopt;
    }
    if (counts.size() > 1) {
        // The set is sorted, so with more than two counts the message names the smallest and the
        // largest.
        throw SweepError(dir + " holds shards of " + std::to_string(*counts.begin()) + " and of " +
                         std::to_string(*counts.rbegin()) + " slices; remove one set");
    }
    return *counts.begin();
}

namespace {

// The shard count of the shard files in the directory; all must agree.
std::int64_t shardCount(const std::string& dir) {
    const std::optional<std::int64_t> count = shardSlicing(dir);
    if (!count) {
        throw SweepError(dir + " holds no shard files to merge");
    }
    return *count;
}

std::string shardName(std::int64_t k, std::int64_t n) {
    return "shard " + std::to_string(k) + " of " + std::to_string(n);
}

// Writes beside the target and renames at the end, so a refused merge leaves nothing.
struct MergedFile {
    explicit MergedFile(const std::string& target) : file(target) {}
    void write(std::string_view line) {
        file.write(line);
        file.write("\n");
    }
    void commit() { file.commit(); }
    ReplacingFile file;
};

using Readers = std::vector<std::unique_ptr<ShardReader>>;

// Each shard's runs and series files, in shard order; none for a shard found wanting, whose
// problem is kept so that the refusal can name every shard to finish at once.
struct ShardFiles {
    Readers runs;
    Readers series;
    std::map<std::size_t, std::string> problems;  // by shard, from 0

    // The three members share one index: shard K of N is at K - 1 in both lists and in problems.
    bool wanting(std::size_t k) const { return problems.contains(k); }
    // Both lists must already have an entry for k. The first problem of a shard is the one kept,
    // since emplace ignores later ones. The readers are destroyed here, so callers must not touch
    // a reference to them afterwards; problem is taken by value, so a text built from
    // reader->path() is complete before that happens.
    void refuse(std::size_t k, std::string problem) {
        problems.emplace(k, std::move(problem));
        runs[k].reset();
        series[k].reset();
    }
};

// Without series, a shard's series reader is none.
ShardFiles openShards(const std::string& dir, std::int64_t count, bool series) {
    ShardFiles shards;
    for (std::int64_t k = 1; k <= count; ++k) {
        const Shard shard{k, count};
        std::vector<std::string> names{runsFileName(shard)};
        if (series) {
            names.push_back(seriesFileName(shard));
        }
        std::vector<std::string> missing;
        for (const std::string& name : names) {
            const std::string path = (fs::path(dir) / name).string();
            std::error_code ignored;
            // An error while looking counts as a missing file instead of being thrown.
            if (!fs::exists(path, ignored)) {
                missing.push_back(path);
            }
        }
        if (!missing.empty()) {
            // Empty entries keep the later shards at their own index and give refuse something to
            // reset.
            shards.runs.emplace_back();
            shards.series.emplace_back();
            shards.refuse(static_cast<std::size_t>(k - 1),
                          shardName(k, count) + " is missing: no " + missing.front() +
                              (missing.size() > 1 ? " nor " + missing.back() : ""));
            continue;
        }
        shards.runs.push_back(std::make_unique<ShardReader>((fs::path(dir) / names[0]).string()));
        shards.series.push_back(
            series ? std::make_unique<ShardReader>((fs::path(dir) / names[1]).string()) : nullptr);
    }
    return shards;
}

// Every shard starts with the sweep's header (given with its LF), which goes once into the
// merged file.
void takeHeaders(ShardFiles& shards, Readers ShardFiles::*readers, std::string_view header,
                 MergedFile& out) {
    // Lines from a ShardReader come without their LF, and MergedFile::write adds one, so the
    // header must lose its own for both uses.
    header.remove_suffix(1);
    for (std::size_t k = 0; k < (shards.*readers).size(); ++k) {
        ShardReader* reader = (shards.*readers)[k].get();
        // Already refused, for missing files or, on the call for series, for the header of its
        // runs file.
        if (reader == nullptr) {
            continue;
        }
        if (reader->atEnd() || reader->line() != header) {
            shards.refuse(k, reader->path() + " does not hold this sweep's columns");
            continue;
        }
        reader->advance();
    }
    out.write(header);
}

// What a merge checks each run's row against.
struct RowChecks {
    Grid grid;
    std::uint64_t baseSeed;
    std::size_t tickField;
    std::size_t runsFields;
    std::size_t seriesFields;
};

struct MergedFiles {
    MergedFile runs;
    std::optional<MergedFile> series;  // none for an experiment without series
};

// Copies run's rows from its shard; a shard without all of them is found wanting.
void mergeRun(std::int64_t run, const RowChecks& rules, ShardFiles& shards, SeriesCheck& check,
              MergedFiles& out) {
    const auto count = static_cast<std::int64_t>(shards.runs.size());
    // The inverse of the slicing in Shard: with 3 shards, run 5 gives (5 - 1) % 3 = 1, which is
    // shard 2, holding runs 2, 5, 8 and so on.
    const auto k = static_cast<std::size_t>((run - 1) % count);
    if (shards.wanting(k)) {
        return;
    }
    const std::string shard = shardName(static_cast<std::int64_t>(k) + 1, count);
    ShardReader& row = *shards.runs[k];
    const auto finalTick = row.atEnd() ? std::nullopt : numberField(row.line(), rules.tickField);
    // Each shard holds its runs in ascending order, so the row in view is either this run's or the
    // run is not where it should be. A shard that stopped early ends here at its first unfinished
    // run.
    if (row.atEnd() || row.run() != run) {
        shards.refuse(
            k, shard + " is incomplete: run " + std::to_string(run) + " is not in " + row.path());
        return;
    }
    if (!isRowOfRun(row.line(), run, rules.grid, rules.baseSeed) ||
        fieldCount(row.line()) != rules.runsFields || !finalTick) {
        shards.refuse(k, shard + " is damaged: the row of run " + std::to_string(run) + " in " +
                             row.path() +
                             " is not that run's (its point, replicate, seed or tick)");
        return;
    }
    if (out.series) {
        // The final tick from the run's own row tells the check where its series has to end.
        check.start(run, *finalTick);
        ShardReader& rows = *shards.series[k];
        // Series rows go out before it is known that the run has all of them. That does no harm,
        // as a refused shard keeps the output from being committed.
        for (; !rows.atEnd() && rows.run() == run; rows.advance()) {
            if (fieldCount(rows.line()) != rules.seriesFields ||
                !check.next(run, numberField(rows.line(), 1).value_or(-1))) {
                break;
            }
            out.series->write(rows.line());
        }
        if (!check.complete()) {
            shards.refuse(k, shard + " is damaged: " + rows.path() +
                                 " does not hold every row of run " + std::to_string(run));
            return;
        }
    }
    out.runs.write(row.line());
    // Comes after the write because it replaces the line in view. The shard then shows its next
    // run, which is run + count.
    row.advance();
}

// Meant for after the last run, when a reader that is still open should have nothing left.
// Refusing a shard over its runs file also drops its series reader, so the second pass skips it.
void checkNothingLeft(ShardFiles& shards, std::int64_t runs) {
    for (Readers ShardFiles::*readers : {&ShardFiles::runs, &ShardFiles::series}) {
        for (std::size_t k = 0; k < (shards.*readers).size(); ++k) {
            const ShardReader* reader = (shards.*readers)[k].get();
            if (reader != nullptr && !reader->atEnd()) {
                shards.refuse(k, reader->path() + " holds rows beyond the sweep's " +
                                     std::to_string(runs) + " runs");
            }
        }
    }
}

// Every shard found wanting, one a line, and the command that finishes each.
std::string wantingShards(const ShardFiles& shards, const std::string& dir) {
    const std::size_t count = shards.runs.size();
    std::string message = std::to_string(shards.problems.size()) + " of " + std::to_string(count) +
                          " shards in " + dir + " cannot be merged:";
    for (const auto& [k, problem] : shards.problems) {
        message += "\n" + problem;
    }
    message +=
        "\nfinish each from the experiment file the shards were started from, then merge "
        "again:";
    for (const auto& [k, problem] : shards.problems) {
        // Problems are kept by index from 0, while the command counts from 1: index 1 of 3 shards
        // gives --shard 2/3.
        message += "\nselvagorium sweep EXPERIMENT.toml --out " + dir + " --shard " +
                   std::to_string(k + 1) + "/" + std::to_string(count) + " --resume";
    }
    return message;
}

}  // namespace

void mergeShards(const std::string& dir, const MergeNote& note) {
    if (dir.empty()) {
        throw SweepError("merge needs a directory name");
    }
    std::error_code ignored;
    if (!fs::exists(fs::path(dir) / "experiment.toml", ignored)) {
        throw SweepError(dir + " holds no sweep (no experiment.toml)");
    }
    // The lock object lives to the end of the function, so it covers the reading as well as both
    // commits. If the lock is not held, the merge still goes on, after a note to the caller.
    const SweepLock lock = lockSweepDirectory(dir, std::nullopt);
    if (!lock.held()) {
        note("merge: " + unlockedNote(dir));
    }
    const auto record = readSweepRecord(dir);
    if (!record) {
        throw SweepError(dir + " holds no sweep (no experiment.toml)");
    }
    // Parses the text held in the record; the path is only there to name the file in messages.
    const Experiment experiment =
        parseExperiment(record->experiment, (fs::path(dir) / "experiment.toml").string());
    const SweepColumns columns = sweepColumns(experiment);
    const RowChecks rules{gridOf(experiment), record->seed, columns.tickField,
                          fieldCount(columns.runs), fieldCount(columns.series)};
    // The seed can be compared only if the experiment names one. Otherwise the recorded seed
    // stands, and the rows are checked against it.
    if (record->runs != rules.grid.runs() ||
        (experiment.seed && record->seed != *experiment.seed)) {
        throw SweepError((fs::path(dir) / "sweep.txt").string() +
                         " does not agree with experiment.toml on the runs or the seed");
    }
    ShardFiles shards = openShards(dir, shardCount(dir), experiment.series);
    MergedFiles out{MergedFile((fs::path(dir) / runsFileName(std::nullopt)).string()), {}};
    takeHeaders(shards, &ShardFiles::runs, columns.runs, out.runs);
    if (experiment.series) {
        out.series.emplace((fs::path(dir) / seriesFileName(std::nullopt)).string());
        takeHeaders(shards, &ShardFiles::series, columns.series, *out.series);
    }
    SeriesCheck check(experiment.interval);
    // Goes on after a shard is refused, so that the refusal can list the problems of the others
    // too.
    for (std::int64_t run = 1; run <= record->runs; ++run) {
        mergeRun(run, rules, shards, check, out);
    }
    checkNothingLeft(shards, record->runs);
    if (!shards.problems.empty()) {
        throw SweepError(wantingShards(shards, dir));
    }
    // The readers have been checked to their end by now, so neither merged file takes its final
    // name while a shard is wanting.
    out.runs.commit();
    if (out.series) {
        out.series->commit();
    }
}

}  // namespace selva
