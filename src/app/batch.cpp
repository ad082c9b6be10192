/*
 * Declares the batch subcommand and carries one colony from its options to a line of results.
 * Parsing fills a shared BatchOptions, and the callback registered with the subcommand passes it
 * to runBatch. That loads parameters and colony, lets the log options override them, settles the
 * seed and the regimen moments, and runs the simulation. Only then is the log closed, the dump
 * written and the result printed. The status is 2 when both tables claim standard output, 1 when
 * loading fails or a signal stops the run, and 0 when it completes.
 */
#include "app/batch.hpp"

#include <fcntl.h>

#include <CLI/CLI.hpp>
#include <cerrno>

#include "app/command.hpp"
#include "app/option_checks.hpp"
#include "app/run_options.hpp"
#include "experiment/tidy_csv.hpp"
#include "io/file_error.hpp"
#include "io/output.hpp"
#include "model/parameter_names.hpp"
#include "model/parameter_text.hpp"
#include "model/random.hpp"
#include "model/regimen_trap.hpp"
#include "process/termination.hpp"
#include "sim/batch_console.hpp"
#include "sim/run_colony.hpp"
#include "store/presets.hpp"
#include "store/run_parameters.hpp"

namespace selva {

namespace {

// "-" is standard output, which stays open.
Output openOutput(const std::string& path, std::FILE* out) {
    if (path == "-") {
        return Output(out, "standard output");
    }
    return Output(openRegular(path, O_WRONLY | O_CREAT | O_TRUNC));
}

// Rows run from index 1 to births, so slot 0 of the colony is left out and births must be a valid
// index. With no births the file holds just the header.
void writeDump(const std::string& path, const Colony& colony, int births, std::FILE* out) {
    Output file = openOutput(path, out);
    constexpr std::size_t blockSize = std::size_t{64} * 1024;
    std::string block = "index,position,genome,deathTick,divisionTick\n";
    // A block is written after the row that brings it to 64 KiB, so it can pass that size by part
    // of a row; the spare 64 bytes are room for this.
    block.reserve(blockSize + 64);
    for (int i = 1; i <= births; ++i) {
        const Bacterium& b = colony[static_cast<std::size_t>(i)];
        for (const std::int64_t field :
             {std::int64_t{i}, std::int64_t{b.position}, std::int64_t{b.genome},
              std::int64_t{b.deathTick}, std::int64_t{b.divisionTick}}) {
            appendNumber(block, field);
        }
        block += '\n';
        if (block.size() >= blockSize) {
            file.write(block);
            block.clear();
        }
    }
    // The rows since the last full block, or the header alone, are still waiting here.
    file.write(block);
    file.close();
}

}  // namespace

void addBatchCommand(CLI::App& app, int& status) {
    CLI::App& batch = *app.add_subcommand(
        "batch", "Run one colony with no screen and no pacing, reproducibly from a seed");
    // The parser writes through references into this object after this function has returned. The
    // callback's copy of the pointer keeps it alive until then.
    const auto shared = std::make_shared<BatchOptions>();
    BatchOptions& options = *shared;
    options.presetDirectory = installedPresetDirectory();
    auto* params =
        batch.add_option("--params", options.params, "Parameter file in the param.dat layout")
            ->type_name("FILE");
    batch
        .add_option("--preset", options.preset,
                    "Start from a lesson preset (selvagorium presets lists them)")
        ->excludes(params)
        ->type_name("NAME");
    batch
        .add_option_function<std::vector<std::string>>(
            "--set",
            [&options](const std::vector<std::string>& texts) {
                for (const std::string& text : texts) {
                    // The dereference relies on the check below, which CLI11 applies before it
                    // calls this function.
                    options.set.push_back(*splitAssignment(text));
                }
            },
            "Set a parameter by its public name, after --params or --preset (repeatable)")
        ->check(assignmentText())
        ->allow_extra_args(false)
        ->type_name("NAME=VALUE");
    addRunScriptOptions(batch, options.script);
    batch.add_flag("--stop-when-extinct", options.stopWhenExtinct,
                   "End the run at the end of the tick that leaves no bacterium alive");
    auto* log = batch.add_option("--log", options.log, "Write the run log here (- for stdout)")
                    ->type_name("FILE");
    auto* interval = batch
                         .add_option("--log-interval", options.logInterval,
                                     "Ticks between run-log lines (1 to 32767)")
                         ->check(wholeNumber(1, 32767))
                         ->type_name("TICKS");
    // Each option needs the other, so a command line with just one of them is refused. That is why
    // runBatch can dereference logInterval as soon as log is set.
    log->needs(interval);
    interval->needs(log);
    batch.add_option("--dump", options.dump, "Write the colony table here as CSV (- for stdout)")
        ->type_name("FILE");
    runs(batch, status, [shared] { return runBatch(*shared, stdout, stderr); });
}

int runBatch(const BatchOptions& options, std::FILE* out, std::FILE* err) {
    // Compared before anything is loaded or opened, so a refused command line leaves existing
    // files untouched.
    if (options.log == "-" && options.dump == "-") {
        tell(err,
             "--log - and --dump - cannot both write to standard output: one CSV table there at "
             "a time");
        return 2;
    }
    return reportFailures(err, [&] {
        Parameters params;
        Colony colony = makeColony();
        // This 0 is not the seed of the run: that one is settled further down and goes to the
        // console.
        Xoshiro256 generator(0);
        // A copy, because the options are const and the names in it are converted in place before
        // loading.
        Assignments set = options.set;
        auto error = namesToCodePage437(set);
        if (!error) {
            // Reached only if the conversion gave no error. The same assignments go to either
            // loader.
            error = options.preset
                        ? loadPreset(options.presetDirectory, *options.preset, set, params, colony)
                        : loadRunParameters(options.params, set, params, colony);
        }
        if (error) {
            tell(err, *error);
            return 1;
        }
        if (auto warning = regimenTrapWarning(params)) {
            tell(err, "warning: " + *warning);
        }

        Output log;
        // This comes after loading, so the command line wins over output settings from the file or
        // preset. The narrowing is exact because the option accepts only 1 to 32767. Without a log
        // the parameters stay as loaded and the run gets a null log pointer.
        if (options.log) {
            params.outputEnabled = 1;
            params.outputIntervalTicks = static_cast<std::int16_t>(*options.logInterval);
            log = openOutput(*options.log, out);
        }

        const std::uint64_t seed = options.script.seed.value_or(clockSeed());
        // A seed from the clock is told on err, so that the same run can be asked for again.
        if (!options.script.seed) {
            std::fprintf(err, "seed: %llu\n", static_cast<unsigned long long>(seed));
        }
        // A lesson presses F1 at its own moments, unless the command line names others.
        std::vector<std::int32_t> regimenAt = options.script.regimenAt;
        // An empty list means that the command line named no moments; one moment there is enough
        // to replace all of the preset's.
        if (options.preset && regimenAt.empty()) {
            regimenAt = presetRegimen(options.presetDirectory, *options.preset);
        }
        BatchConsole console(seed, options.script.until, regimenAt, &termination::stopFlag());
        RunState state;
        Run run{params, colony, state, generator, console, options.log ? &log : nullptr};
        run.stopWhenExtinct = options.stopWhenExtinct;
        const RunEnd end = runColony(run);
        // Closed before the signal is looked at, so that an interrupted run finishes its log too.
        log.close();
        // A run cut short by a signal keeps its log, whole lines up to the stop, and no more.
        if (termination::pending() != 0) {
            // Leaving here skips both the dump and the result line, which would describe a run
            // that did not reach its end.
            return 1;
        }
        if (options.dump) {
            writeDump(*options.dump, colony, state.births, out);
        }
        // Standard output that carries CSV carries nothing else.
        const bool csvOnOut = options.log == "-" || options.dump == "-";
        std::fprintf(csvOnOut ? err : out, "end=%s tick=%d births=%d alive=%d level=%d doses=%d\n",
                     runEndName(end), state.tick, state.births, state.alive, state.antibioticLevel,
                     state.dosesGiven);
        // Output is buffered, so a full disk may show up only at this flush. Throwing turns it
        // into a reported failure instead of a status of 0.
        if (std::fflush(out) != 0) {
            throw FileError("standard output", errno);
        }
        return 0;
    });
}

}  // namespace selva
