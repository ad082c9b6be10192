#include "experiment/merge.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "experiment/series_check.hpp"
#include "experiment/sweep_output.hpp"
#include "experiment/tidy_csv.hpp"
#include "model/file_error.hpp"
#include "model/regular_file.hpp"

namespace selva {

namespace {

namespace fs = std::filesystem;

// Whole lines of a shard file, one at a time, with the next one in view.
class LineReader {
  public:
    explicit LineReader(std::string path)
        : path_(std::move(path)), file_(openRegularFile(path_, "rb")) {
        advance();
    }
    ~LineReader() { std::free(buffer_); }
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool atEnd() const { return !whole_; }
    const std::string& path() const { return path_; }
    // The line in view, with its LF.
    std::string_view line() const { return {buffer_, static_cast<std::size_t>(length_)}; }
    std::int64_t run() const {
        std::int64_t value = -1;
        std::from_chars(buffer_, buffer_ + length_, value);
        return value;
    }

    void advance() {
        errno = 0;
        length_ = getline(&buffer_, &capacity_, file_.get());
        if (length_ < 0 && std::ferror(file_.get())) {
            throw FileError(path_, errno);
        }
        // A last line without its LF was cut off: it does not count.
        whole_ = length_ > 0 && buffer_[length_ - 1] == '\n';
    }

  private:
    std::string path_;
    OwnedFile file_;
    char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    ssize_t length_ = -1;
    bool whole_ = false;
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
    std::string path;
    std::string temporary;
    OwnedFile file;

    explicit MergedFile(std::string target)
        : path(std::move(target)), temporary(path + ".merging") {
        file = openRegularFile(temporary, "wb");
    }
    ~MergedFile() {
        if (file) {
            file.reset();
            std::remove(temporary.c_str());
        }
    }
    void write(std::string_view text) {
        if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) {
            throw FileError(temporary, errno);
        }
    }
    void commit() {
        if (std::fclose(file.release()) != 0) {
            std::remove(temporary.c_str());
            throw FileError(temporary, errno);
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            throw FileError(path, errno);
        }
    }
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
    std::vector<std::unique_ptr<LineReader>> runs;
    std::vector<std::unique_ptr<LineReader>> series;
    for (std::int64_t k = 1; k <= count; ++k) {
        const Shard shard{k, count};
        for (auto [readers, name] :
             {std::pair{&runs, runsFileName(shard)}, std::pair{&series, seriesFileName(shard)}}) {
            const std::string path = (fs::path(dir) / name).string();
            std::error_code ignored;
            if (!fs::exists(path, ignored)) {
                throw SweepError(shardName(k, count) + " is missing: no " + path);
            }
            readers->push_back(std::make_unique<LineReader>(path));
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
        LineReader& row = *runs[k];
        const auto finalTick = row.atEnd() ? std::nullopt : numberField(row.line(), tickField);
        if (row.atEnd() || row.run() != run || !finalTick) {
            throw SweepError(shard + " is incomplete: run " + std::to_string(run) + " is not in " +
                             row.path() + "; finish it with --resume");
        }
        check.start(run, *finalTick);
        LineReader& rows = *series[k];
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
