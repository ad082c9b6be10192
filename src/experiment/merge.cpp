#include "experiment/merge.hpp"

#include <fcntl.h>

#include <filesystem>
#include <regex>
#include <set>

#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "experiment/series_check.hpp"
#include "experiment/sweep_output.hpp"
#include "experiment/tidy_csv.hpp"
#include "io/file.hpp"
#include "io/line_reader.hpp"
#include "io/replacing_file.hpp"

namespace selva {

namespace {

namespace fs = std::filesystem;

// Whole lines of a shard file, one at a time, with the next one in view.
class ShardReader {
  public:
    explicit ShardReader(const std::string& path)
        : file_(openRegular(path, O_RDONLY)), lines_(file_) {
        advance();
    }
    ShardReader(const ShardReader&) = delete;
    ShardReader& operator=(const ShardReader&) = delete;

    bool atEnd() const { return !line_; }
    const std::string& path() const { return file_.path(); }
    // The line in view, without its LF.
    std::string_view line() const { return line_.value_or(std::string_view{}); }
    std::int64_t run() const { return numberField(line(), 0).value_or(-1); }

    void advance() {
        const std::optional<Line> next = lines_.next();
        // A last line without its LF was cut off: it does not count.
        line_ = next && next->ended ? std::optional(next->text) : std::nullopt;
    }

  private:
    File file_;
    LineReader lines_;
    std::optional<std::string_view> line_;
};

// The shard count of the shard files in the directory; all must agree.
std::int64_t shardCount(const std::string& dir) {
    static const std::regex name(R"((runs|series)\.([0-9]+)-of-([0-9]+)\.csv)");
    std::set<std::int64_t> counts;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name)) {
            counts.insert(std::stoll(match[3].str()));
        }
    }
    if (counts.empty()) {
        throw SweepError(dir + " holds no shard files to merge");
    }
    if (counts.size() > 1) {
        throw SweepError(dir + " holds shards of " + std::to_string(*counts.begin()) + " and of " +
                         std::to_string(*counts.rbegin()) + " slices; remove one set");
    }
    return *counts.begin();
}

std::string shardName(std::int64_t k, std::int64_t n) {
    return "shard " + std::to_string(k) + " of " + std::to_string(n);
}

// Writes beside the target and renames at the end, so a refused merge leaves nothing.
struct MergedFile {
    explicit MergedFile(const std::string& target) : file(target, target + ".merging") {}
    void write(std::string_view line) {
        file.write(line);
        file.write("\n");
    }
    void commit() { file.commit(); }
    ReplacingFile file;
};

}  // namespace

void mergeShards(const std::string& dir) {
    const auto record = readSweepRecord(dir);
    if (!record) {
        throw SweepError(dir + " holds no sweep (no experiment.toml)");
    }
    const std::int64_t count = shardCount(dir);
    const std::string experimentPath = (fs::path(dir) / "experiment.toml").string();
    SeriesCheck check(parseExperiment(record->experiment, experimentPath).interval);
    std::vector<std::unique_ptr<ShardReader>> runs;
    std::vector<std::unique_ptr<ShardReader>> series;
    for (std::int64_t k = 1; k <= count; ++k) {
        const Shard shard{k, count};
        for (auto [readers, name] :
             {std::pair{&runs, runsFileName(shard)}, std::pair{&series, seriesFileName(shard)}}) {
            const std::string path = (fs::path(dir) / name).string();
            std::error_code ignored;
            if (!fs::exists(path, ignored)) {
                throw SweepError(shardName(k, count) + " is missing: no " + path);
            }
            readers->push_back(std::make_unique<ShardReader>(path));
        }
    }
    MergedFile runsOut((fs::path(dir) / runsFileName(std::nullopt)).string());
    MergedFile seriesOut((fs::path(dir) / seriesFileName(std::nullopt)).string());
    std::size_t tickField = 0;
    for (auto [readers, out] : {std::pair{&runs, &runsOut}, std::pair{&series, &seriesOut}}) {
        const std::string header(readers->front()->line());
        for (auto& reader : *readers) {
            if (reader->atEnd() || reader->line() != header) {
                throw SweepError(reader->path() + " does not hold this sweep's columns");
            }
            reader->advance();
        }
        out->write(header);
        if (readers == &runs) {
            tickField = runsTickField(header);
        }
    }
    for (std::int64_t run = 1; run <= record->runs; ++run) {
        const auto k = static_cast<std::size_t>((run - 1) % count);
        const std::string shard = shardName(static_cast<std::int64_t>(k) + 1, count);
        ShardReader& row = *runs[k];
        const auto finalTick = row.atEnd() ? std::nullopt : numberField(row.line(), tickField);
        if (row.atEnd() || row.run() != run || !finalTick) {
            throw SweepError(shard + " is incomplete: run " + std::to_string(run) + " is not in " +
                             row.path() + "; finish it with --resume");
        }
        check.start(run, *finalTick);
        ShardReader& rows = *series[k];
        for (; !rows.atEnd() && rows.run() == run; rows.advance()) {
            if (!check.next(run, numberField(rows.line(), 1).value_or(-1))) {
                break;
            }
            seriesOut.write(rows.line());
        }
        if (!check.complete()) {
            throw SweepError(shard + " is damaged: " + rows.path() +
                             " does not hold every row of run " + std::to_string(run) +
                             "; run the shard again");
        }
        runsOut.write(row.line());
        row.advance();
    }
    for (std::int64_t k = 0; k < count; ++k) {
        for (const auto* reader :
             {runs[static_cast<std::size_t>(k)].get(), series[static_cast<std::size_t>(k)].get()}) {
            if (!reader->atEnd()) {
                throw SweepError(reader->path() + " holds rows beyond the sweep's " +
                                 std::to_string(record->runs) + " runs");
            }
        }
    }
    runsOut.commit();
    seriesOut.commit();
}

}  // namespace selva
