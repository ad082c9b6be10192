#include "experiment/sweep_resume.hpp"

#include <fcntl.h>

#include <functional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "experiment/series_check.hpp"
#include "experiment/sweep_error.hpp"
#include "io/line_reader.hpp"

namespace selva {

namespace {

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

}  // namespace

void resumeSweepFiles(SweepFiles& files, const SweepColumns& columns, const Experiment& experiment,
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

}  // namespace selva
