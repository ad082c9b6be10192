/*
 * Runs the grid of an experiment file on several threads and writes the results into a directory.
 * The options become SessionOptions, from which openSweepSession makes the session; its plan's
 * warnings are told, and runSweepSession then works until the runs are done or the termination
 * flag stops it. Progress and messages go to err, while the summary table goes to standard output.
 * The status is 0 for a completed sweep, 1 for a failure or a stop and 2 for a usage error.
 */
#include "app/sweep_command.hpp"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <thread>

#include "app/command.hpp"
#include "base/version.hpp"
#include "experiment/experiment_file.hpp"
#include "experiment/progress_report.hpp"
#include "experiment/sweep_session.hpp"
#include "model/whole_number.hpp"
#include "process/termination.hpp"
#include "report/point_tally.hpp"
#include "report/summary_table.hpp"

namespace selva {

namespace {

std::optional<Shard> parseShard(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view whole(text);
    // A half that is no whole number becomes 0, so the one test below refuses bad text and bad
    // ranges alike: 2/4 gives index 2 of 4, while x/4, 0/4 and 5/4 give nothing. With 3/ the
    // second substr starts at the end of the text, which is allowed and yields an empty view.
    const Shard shard{parseWholeNumber<std::int64_t>(whole.substr(0, slash)).value_or(0),
                      parseWholeNumber<std::int64_t>(whole.substr(slash + 1)).value_or(0)};
    if (shard.index < 1 || shard.count < 1 || shard.index > shard.count) {
        return std::nullopt;
    }
    return shard;
}

std::string defaultOut(const std::string& experiment) {
    const std::string_view suffix = ".toml";
    std::string base = experiment;
    // sweeps/dose.toml gives sweeps/dose.out; a name without the suffix is kept whole, so grid
    // gives grid.out.
    if (base.ends_with(suffix)) {
        base.resize(base.size() - suffix.size());
    }
    return base + ".out";
}

// The program then dies of the signal, as every mode does.
int reportStop(std::int64_t done, std::int64_t runs, std::FILE* err) {
    std::fprintf(err, "selvagorium: sweep stopped after %lld of %lld runs; --resume goes on\n",
                 static_cast<long long>(done), static_cast<long long>(runs));
    return 1;
}

// The closing line: what the sweep wrote and where, and for a shard what comes next.
void reportWritten(const SweepSession& session, const std::string& dir, std::FILE* err) {
    const bool params = session.plan.experiment.params.has_value();
    std::string line = "sweep done: " + std::to_string(session.runs) + " runs";
    if (session.shard) {
        line += " of shard " + std::to_string(session.shard->index) + " of " +
                std::to_string(session.shard->count);
    }
    line += " in " + session.files.runsPath + " and " + session.files.seriesPath +
            ", with variants.csv, experiment.toml, " + (params ? "params.dat " : "") +
            "and sweep.txt beside them";
    if (session.shard) {
        line += "; selvagorium merge " + dir + " joins the shards once all are done";
    }
    tell(err, line);
}

SessionOptions sessionOptions(const SweepCommandOptions& options) {
    SessionOptions session;
    session.experiment = options.experiment;
    session.dir = options.out.value_or(defaultOut(options.experiment));
    // Relies on the option's check: a text that is not K/N would come out here as no shard at all.
    session.shard = options.shard ? parseShard(*options.shard) : std::nullopt;
    session.resume = options.resume;
    // force is folded into the two separate permissions here, so the session gets no third flag to
    // weigh.
    session.replace = options.replace || options.force;
    session.noRunLimit = options.noRunLimit || options.force;
    session.version = SELVA_VERSION;
    return session;
}

unsigned jobsOf(const SweepCommandOptions& options) {
    // hardware_concurrency may return 0 when the number of cores is unknown; the floor of 1 keeps
    // one job in that case.
    return options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

void addSweepCommand(CLI::App& app, int& status) {
    CLI::App& sweep = *app.add_subcommand(
        "sweep", "Run every grid point of an experiment file, with replicates, into tidy CSV");
    // The options are bound by reference and filled after this function returns; the callback's
    // copy of the pointer keeps them alive.
    const auto shared = std::make_shared<SweepCommandOptions>();
    SweepCommandOptions& options = *shared;
    sweep.add_option("experiment", options.experiment, "The experiment file (TOML)")
        ->required()
        ->type_name("EXPERIMENT.toml");
    sweep
        .add_option("--out", options.out,
                    "Output directory (default: the experiment's name with .out for .toml)")
        ->type_name("DIR");
    sweep.add_option("--jobs", options.jobs, "Colonies run at once (default: every core)")
        ->check(CLI::Range(1u, 4096u))
        ->type_name("N");
    sweep.add_option("--shard", options.shard, "Run only slice K of N of the runs")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return parseShard(text) ? std::string()
                                        : "not a slice K/N with 1 <= K <= N: " + text;
            },
            ""))
        ->type_name("K/N");
    sweep.add_flag("--resume", options.resume, "Go on with an interrupted sweep in --out");
    sweep.add_flag("--replace", options.replace, "Replace another experiment's files in --out");
    sweep.add_flag("--no-run-limit", options.noRunLimit, "Allow a grid of more than 1000000 runs");
    sweep.add_flag("--force", options.force, "Both --replace and --no-run-limit");
    sweep.add_flag("--quiet", options.quiet, "No progress report");
    runs(sweep, status, [shared] { return runSweepCommand(*shared, stderr); });
}

int runSweepCommand(const SweepCommandOptions& options, std::FILE* err) {
    try {
        const SessionOptions chosen = sessionOptions(options);
        SweepSession session = openSweepSession(
            chosen, [err](const std::string& line) { std::fprintf(err, "%s\n", line.c_str()); });
        const SweepPlan& plan = session.plan;
        for (const std::string& warning : plan.warnings) {
            tell(err, "warning: " + warning);
        }
        // The plan may count more trapped points than it has warnings: 8 points with 5 warnings
        // print "and 3 more". The cast keeps the subtraction signed, so a difference below zero
        // prints nothing instead of wrapping to a huge count.
        if (const auto more = plan.trappedPoints - static_cast<std::int64_t>(plan.warnings.size());
            more > 0) {
            tell(err, "warning: and " + std::to_string(more) +
                          " more grid points whose doseIntervalTicks is at most riseTicks");
        }
        ProgressReport progress(err, options.quiet);
        // progress goes in by reference, so the object that followed the runs is the one told of
        // an interruption below.
        const std::int64_t done =
            runSweepSession(session, jobsOf(options), termination::stopFlag(), std::ref(progress));
        // Both conditions matter: a signal that arrives once the last run is done does not turn a
        // complete sweep into a stopped one.
        if (termination::pending() != 0 && done < session.runs) {
            progress.interrupted();
            return reportStop(done, session.runs, err);
        }
        // The table is tallied again from the directory, and only for a terminal, so redirected
        // output does not receive it.
        if (!options.quiet && isatty(STDOUT_FILENO) == 1) {
            std::fputs(summaryTable(tallySweep(chosen.dir)).c_str(), stdout);
        }
        if (!options.quiet) {
            reportWritten(session, chosen.dir, err);
        }
        return 0;
    } catch (const SweepUsageError& error) {
        // Status 2 sets a usage error apart from the 1 that other errors fall through to.
        tell(err, error.what());
        return 2;
    } catch (const Error& error) {
        tell(err, error.what());
    }
    return 1;
}

}  // namespace selva
