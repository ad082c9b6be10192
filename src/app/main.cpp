#include <CLI/CLI.hpp>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "app/batch.hpp"
#include "app/chart_command.hpp"
#include "app/chart_viewer.hpp"
#include "app/command.hpp"
#include "app/interactive.hpp"
#include "app/merge_command.hpp"
#include "app/params_command.hpp"
#include "app/presets_command.hpp"
#include "app/report_command.hpp"
#include "app/run_options.hpp"
#include "app/sweep_command.hpp"
#include "app/web_command.hpp"
#include "base/version.hpp"
#include "commit.hpp"
#include "process/termination.hpp"

namespace {

// The program without a subcommand: the forms, with the options that only they take.
std::vector<const CLI::Option*> addInteractiveOptions(CLI::App& app, int& status) {
    const auto options = std::make_shared<selva::InteractiveOptions>();
    auto* params = app.add_option("--params", options->params,
                                  "Parameter file that the forms start from and Exit saves "
                                  "(default: param.dat)")
                       ->type_name("FILE");
    auto* preset =
        app.add_option("--preset", options->preset,
                       "Start the forms with a lesson preset's values (selvagorium presets lists "
                       "them)")
            ->excludes(params)
            ->type_name("NAME");
    auto* set = selva::addFormsSetOption(app, options->set);
    const std::vector<CLI::Option*> script = selva::addRunScriptOptions(app, options->script);
    app.callback([&app, &status, options] {
        if (app.get_subcommands().empty()) {
            status = selva::reportFailures(stderr,
                                           [&options] { return selva::runInteractive(*options); });
        }
    });
    std::vector<const CLI::Option*> all = {params, preset, set};
    all.insert(all.end(), script.begin(), script.end());
    return all;
}

int dispatch(int argc, char** argv) {
    CLI::App app("Selvagorium: a colony of bacteria, natural selection and an antibiotic regimen",
                 "selvagorium");
    app.set_version_flag("--version", sizeof(SELVA_COMMIT) > 1 ? "selvagorium " SELVA_VERSION
                                                                 " (commit " SELVA_COMMIT ")"
                                                               : "selvagorium " SELVA_VERSION);
    app.require_subcommand(0, 1);
    app.failure_message(selva::usageMessage);
    int status = 0;
    const std::vector<const CLI::Option*> interactive = addInteractiveOptions(app, status);
    selva::addBatchCommand(app, status);
    selva::addParamsCommand(app, status);
    selva::addSweepCommand(app, status);
    selva::addPresetsCommand(app, status);
    selva::addWebCommand(app, status);
    selva::addMergeCommand(app, status);
    selva::addReportCommand(app, status, selva::showChartView);
    selva::addChartCommand(app, status, selva::showChart);
    selva::refuseBeforeSubcommands(app, interactive);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    return status;
}

}  // namespace

// Every mode stops on the same signals the same way: it ends in order, cleans up, and the
// program then dies of the signal. A file-size limit is a failed write like any other. What escapes
// the commands' own reports (memory running out) is told all the same, after the terminal has been
// restored on the way out.
int main(int argc, char** argv) {
    selva::termination::install(selva::termination::stopSignals());
    selva::termination::ignoreFileSizeLimit();
    int status = 1;
    try {
        status = dispatch(argc, argv);
    } catch (const std::bad_alloc&) {
        selva::tell(stderr, "out of memory: this machine cannot hold what the command needs");
    } catch (const std::length_error&) {
        selva::tell(stderr, "out of memory: the command needs more than a program can hold");
    } catch (const std::exception& error) {
        selva::tell(stderr, error.what());
    }
    selva::termination::endIfSignalled();
    return status;
}
