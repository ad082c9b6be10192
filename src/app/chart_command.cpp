/*
 * Reads one run out of a run log and gives it to a display function supplied by the caller. The
 * subcommand's callback calls readChartRun, which parses the file, checks that the wanted run
 * exists and has samples, and labels it for the chart. Each failure there is one message on err
 * and an empty result, which the callback turns into status 1.
 */
#include "app/chart_command.hpp"

#include <fcntl.h>

#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/command.hpp"
#include "app/option_checks.hpp"
#include "io/file.hpp"
#include "io/file_error.hpp"
#include "sim/run_log_reader.hpp"

namespace selva {

void addChartCommand(CLI::App& app, int& status, std::function<int(RunHistory)> show) {
    CLI::App& chart = *app.add_subcommand(
        "chart", "Draw the chart of a run from its run log (output.dat or a batch --log file)");
    // Shared with the callback, which runs after this function has returned.
    const auto shared = std::make_shared<ChartOptions>();
    ChartOptions& options = *shared;
    chart.add_option("file", options.file, "The run log")->required()->type_name("FILE");
    chart.add_option("--run", options.run, "Which run of the file, from 1 (default: the last)")
        ->type_name("N")
        ->check(runNumber());
    runs(chart, status, [shared, show = std::move(show)] {
        // A bad file is told before the terminal is taken over.
        std::optional<RunHistory> run = readChartRun(*shared, stderr);
        return run ? show(std::move(*run)) : 1;
    });
}

std::optional<RunHistory> readChartRun(const ChartOptions& options, std::FILE* err) {
    const std::string& name = options.file;
    RunLog log;
    try {
        const File file = openRegular(name, O_RDONLY);
        LineReader in(file, runLogLineLimit);
        log = readRunLog(in, options.run);
    } catch (const FileError& error) {
        // A FileError is told as it stands, while a RunLogError gets the file's name put in front.
        tell(err, error.what());
        return std::nullopt;
    } catch (const RunLogError& error) {
        tell(err, name + ": " + error.what());
        return std::nullopt;
    }
    const int count = log.runs;
    // Without a run number this is the count itself, so the test below can fail only for a number
    // that was given: 5 for a file of 3 runs.
    const int run = options.run.value_or(count);
    if (run > count) {
        tell(err, name + " holds " + std::to_string(count) + (count == 1 ? " run" : " runs") +
                      ", not " + std::to_string(run));
        return std::nullopt;
    }
    RunHistory history = std::move(log.run);
    if (history.samples.empty()) {
        tell(err, name + ": run " + std::to_string(run) + " has a header but no data lines");
        return std::nullopt;
    }
    // The file's own name: a long path would crowd the chart's one line of summary out.
    const std::string shown = std::filesystem::path(name).filename().string();
    // For logs/output.dat with three runs, asking for the second gives "output.dat, run 2 of 3";
    // with a single run it is just "output.dat".
    history.source = count == 1
                         ? shown
                         : shown + ", run " + std::to_string(run) + " of " + std::to_string(count);
    return history;
}

}  // namespace selva
