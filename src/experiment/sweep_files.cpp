/*
 * Opens a sweep's output files, either emptied with fresh headers or handed to resumeSweepFiles to
 * be continued, and closes them at the end. An empty seriesPath means no series, so that file is
 * not opened here and closing passes over it.
 */
#include "experiment/sweep_files.hpp"

#include <fcntl.h>

#include <filesystem>
#include <tuple>

#include "experiment/sweep_columns.hpp"
#include "experiment/sweep_file_names.hpp"
#include "experiment/sweep_resume.hpp"

namespace selva {

namespace {

namespace fs = std::filesystem;

std::string join(const std::string& dir, const std::string& name) {
    return (fs::path(dir) / name).string();
}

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
    // One missing file restarts both: with runs.csv present but series.csv gone, O_TRUNC empties
    // runs.csv too, and runsDone stays 0.
    if (!resume || !files.missing.empty()) {
        startFiles(files, columns);
    } else {
        resumeSweepFiles(files, columns, experiment, baseSeed, shard.value_or(Shard{}));
    }
    return files;
}

void closeSweepFiles(SweepFiles& files) {
    // Series first, as when rows are written: a row in runs.csv says that its run's series is
    // whole, so what the series file held back must go out before it.
    if (files.series) {
        files.series.close();
    }
    files.runs.close();
}

}  // namespace selva
