// The report's reader of a sweep directory and what it writes from it: the tallies, summary.csv
// and series_summary.csv, the terminal table and the HTML page, on run files as damaged as the
// input makes them. The input is a mode byte and then the files, each ended by a record
// separator (0x1E): runs.csv and series.csv, or both shards' runs and series files. A missing
// file stays missing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/sweep_error.hpp"
#include "fuzz_check.hpp"
#include "io/file_error.hpp"
#include "report/point_tally.hpp"
#include "report/report_page.hpp"
#include "report/summary_table.hpp"
#include "report/sweep_summary.hpp"
#include "separated_files.hpp"

namespace {

namespace fs = std::filesystem;
using namespace selva;

constexpr const char* experimentText = R"([vary]
doseCount = [1, 4]
[run]
replicates = 2
seed = 5
interval = 10
)";

// A directory of this process's own, gone when the fuzzer exits.
struct Scratch {
    fs::path root = fs::temp_directory_path() / ("selva-fuzz-report-" + std::to_string(getpid()));
    std::string dir = (root / "out").string();

    Scratch() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

const Scratch& scratch() {
    static const Scratch s;
    return s;
}

bool namesAFile(std::string_view message, const Scratch& s) {
    return message.starts_with(s.dir);
}

void write(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const Scratch& s = scratch();
    const std::vector<std::string> names =
        data[0] % 2 == 1 ? std::vector<std::string>{"runs.1-of-2.csv", "series.1-of-2.csv",
                                                    "runs.2-of-2.csv", "series.2-of-2.csv"}
                         : std::vector<std::string>{"runs.csv", "series.csv"};
    fs::remove_all(s.dir);
    fs::create_directories(s.dir);
    write(fs::path(s.dir) / "experiment.toml", experimentText);
    write(fs::path(s.dir) / "sweep.txt", "version=fuzz\nseed=5\nruns=4\n");
    const std::vector<std::string_view> files =
        fuzz::filesOf(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    for (std::size_t i = 0; i < files.size() && i < names.size(); ++i) {
        write(fs::path(s.dir) / names[i], files[i]);
    }
    try {
        const SweepTally tally = tallySweep(s.dir);
        fuzz::check(tally.runsFound <= tally.runsPlanned, "no run counted twice");
        writeSummaryCsv(s.dir, tally);
        const std::string table = summaryTable(tally);
        fuzz::check(table.starts_with(std::to_string(tally.runsFound) + " of 4 runs"),
                    "the table says how many runs it is of");
        const PageAssets assets{{"page();"}, "body{}", "licences"};
        const std::string page = reportPage(tally, readSweepSource(s.dir), assets);
        fuzz::check(page.starts_with("<!DOCTYPE html>\n") && page.ends_with("</html>\n"),
                    "a whole page");
        std::size_t ends = 0;
        for (auto at = page.find("</script"); at != std::string::npos;
             at = page.find("</script", at + 1)) {
            ++ends;
        }
        fuzz::check(ends == 2, "no outside text ends the data block or a script");
    } catch (const SweepError& error) {
        fuzz::check(namesAFile(error.what(), s), "a refusal names its file");
    } catch (const FileError& error) {
        fuzz::check(namesAFile(error.what(), s), "a refusal names its file");
    }
    return 0;
}
