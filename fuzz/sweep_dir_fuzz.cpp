// The readers of a sweep directory: a resume of the whole sweep or of a shard, and a merge, on
// run files as damaged as the input makes them. The input is a mode byte and then the files,
// each ended by a record separator (0x1E): runs and series for a resume, or both shards' for
// a merge, then sweep.txt. A missing file stays missing.
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/experiment_file.hpp"
#include "experiment/merge.hpp"
#include "experiment/series_check.hpp"
#include "experiment/sweep_columns.hpp"
#include "experiment/sweep_file_names.hpp"
#include "experiment/sweep_session.hpp"
#include "fuzz_check.hpp"
#include "io/file_error.hpp"
#include "separated_files.hpp"

namespace {

namespace fs = std::filesystem;
using namespace selva;

// Runs of a few ticks, so that a resume that redoes them all stays fast.
constexpr const char* experimentText = R"([vary]
mutationOdds = [10, 100]
[run]
replicates = 2
seed = 5
until = 40
regimen_at = [10]
interval = 10
)";

struct Scratch;
void sweepInto(const Scratch& s, const std::string& dir, std::optional<Shard> shard, bool resume);

// A directory of this process's own, with the record files of a sweep made once for every
// input's directory; gone when the fuzzer exits.
struct Scratch {
    fs::path root = fs::temp_directory_path() / ("selva-fuzz-sweep-" + std::to_string(getpid()));
    std::string experiment = (root / "exp.toml").string();
    std::string dir = (root / "out").string();
    std::string reference = (root / "reference").string();

    Scratch() {
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream(experiment, std::ios::binary) << experimentText;
        sweepInto(*this, reference, std::nullopt, false);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void sweepInto(const Scratch& s, const std::string& dir, std::optional<Shard> shard, bool resume) {
    SessionOptions o;
    o.experiment = s.experiment;
    o.dir = dir;
    o.shard = shard;
    o.resume = resume;
    o.version = "fuzz";
    std::atomic<bool> stop{false};
    SweepSession session = openSweepSession(o, [](const std::string&) {});
    runSweepSession(session, 1, stop, [](std::int64_t, std::int64_t) {});
}

const Scratch& scratch() {
    static const Scratch s;
    return s;
}

bool namesAFile(std::string_view message, const Scratch& s) {
    return message.find(s.dir) != std::string_view::npos ||
           message.find(s.experiment) != std::string_view::npos;
}

// The header, then whole rows with its fields; in runs.csv, each of the slice's runs in order.
void wholeRows(const std::string& text, const std::string& header, std::int64_t runs,
               const Shard& slice) {
    fuzz::check(text.starts_with(header) && text.back() == '\n',
                "an accepted file starts with the header and ends with a whole row");
    const std::size_t fields = fieldCount(header);
    std::int64_t rows = 0;
    for (std::size_t at = header.size(); at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string_view row(text.data() + at, end - at);
        fuzz::check(fieldCount(row) == fields, "every row has the header's fields");
        if (runs >= 0) {
            fuzz::check(numberField(row, 0) == slice.run(rows), "the runs in order");
        }
        ++rows;
        at = end + 1;
    }
    fuzz::check(runs < 0 || rows == runs, "every run of an accepted directory");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const Scratch& s = scratch();
    const int mode = data[0] % 3;
    const std::optional<Shard> shard = mode == 1 ? std::optional(Shard{1, 2}) : std::nullopt;
    const std::vector<std::string> names =
        mode == 2
            ? std::vector<std::string>{"runs.1-of-2.csv", "series.1-of-2.csv", "runs.2-of-2.csv",
                                       "series.2-of-2.csv", "sweep.txt"}
            : std::vector<std::string>{runsFileName(shard), seriesFileName(shard), "sweep.txt"};
    fs::remove_all(s.dir);
    fs::create_directories(s.dir);
    for (const char* record : {"experiment.toml", "sweep.txt", "variants.csv"}) {
        fs::copy_file(fs::path(s.reference) / record, fs::path(s.dir) / record);
    }
    const std::vector<std::string_view> files =
        fuzz::filesOf(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    for (std::size_t i = 0; i < files.size() && i < names.size(); ++i) {
        std::ofstream(fs::path(s.dir) / names[i], std::ios::binary | std::ios::trunc) << files[i];
    }
    std::vector<std::string> outputs;
    try {
        if (mode == 2) {
            mergeShards(s.dir, [](const std::string&) {});
            outputs = {"runs.csv", "series.csv"};
        } else {
            sweepInto(s, s.dir, shard, true);
            outputs = {runsFileName(shard), seriesFileName(shard)};
        }
    } catch (const SweepError& error) {
        fuzz::check(namesAFile(error.what(), s), "a refusal names its file");
    } catch (const FileError& error) {
        fuzz::check(namesAFile(error.what(), s), "a refusal names its file");
    } catch (const ExperimentError& error) {
        fuzz::check(namesAFile(error.what(), s), "a refusal names its file");
    }
    if (!outputs.empty()) {
        const Experiment experiment = parseExperiment(experimentText, s.experiment);
        const SweepColumns columns = sweepColumns(experiment);
        const Shard slice = shard.value_or(Shard{});
        wholeRows(read(fs::path(s.dir) / outputs[0]), columns.runs,
                  slice.runsOf(gridOf(experiment).runs()), slice);
        wholeRows(read(fs::path(s.dir) / outputs[1]), columns.series, -1, slice);
    }
    return 0;
}
