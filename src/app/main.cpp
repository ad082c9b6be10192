#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/batch.hpp"
#include "app/chart_command.hpp"
#include "app/chart_viewer.hpp"
#include "app/interactive.hpp"
#include "app/params_command.hpp"
#include "app/presets.hpp"
#include "app/run_options.hpp"
#include "app/sweep_command.hpp"
#include "commit.hpp"

namespace {

int dispatch(int argc, char** argv) {
    CLI::App app("Selvagorium: a colony of bacteria, natural selection and an antibiotic regimen",
                 "selvagorium");
    app.set_version_flag("--version", sizeof(SELVA_COMMIT) > 1 ? "selvagorium " SELVA_VERSION
                                                                 " (commit " SELVA_COMMIT ")"
                                                               : "selvagorium " SELVA_VERSION);
    selva::InteractiveOptions interactive;
    auto* paramsOption = app.add_option("--params", interactive.params,
                                        "Parameter file that the forms start from and Exit saves "
                                        "(default: param.dat)")
                             ->type_name("FILE");
    app.add_option("--preset", interactive.preset,
                   "Start the forms with a lesson preset's values (selvagorium presets lists them)")
        ->excludes(paramsOption)
        ->type_name("NAME");
    selva::addRunScriptOptions(app, interactive.script);
    selva::BatchOptions options;
    CLI::App& batch = selva::addBatchCommand(app, options);
    selva::ParamsOptions paramsOptions;
    CLI::App& params = selva::addParamsCommand(app, paramsOptions);
    selva::SweepCommandOptions sweepOptions;
    CLI::App& sweep = selva::addSweepCommand(app, sweepOptions);
    CLI::App& presets =
        *app.add_subcommand("presets", "List the lesson presets that --preset NAME starts from");
    std::string mergeDir;
    CLI::App& merge = selva::addMergeCommand(app, mergeDir);
    selva::ChartOptions chartOptions;
    CLI::App& chart = selva::addChartCommand(app, chartOptions);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : 2;
    }
    if (batch.parsed()) {
        return selva::runBatch(options, stdout, stderr);
    }
    if (params.parsed()) {
        return selva::runParams(paramsOptions, stdout, stderr);
    }
    if (sweep.parsed()) {
        return selva::runSweepCommand(sweepOptions, stderr);
    }
    if (presets.parsed()) {
        return selva::listPresets(selva::installedPresetDirectory(), stdout, stderr);
    }
    if (merge.parsed()) {
        return selva::runMergeCommand(mergeDir, stderr);
    }
    if (chart.parsed()) {
        // A bad file is told before the terminal is taken over.
        std::optional<selva::RunHistory> run = selva::readChartRun(chartOptions, stderr);
        return run ? selva::showChart(std::move(*run)) : 1;
    }
    return selva::runInteractive(interactive);
}

}  // namespace

// Whatever escapes is told, after the terminal has been restored on the way out.
int main(int argc, char** argv) {
    try {
        return dispatch(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "selvagorium: %s\n", error.what());
        return 1;
    }
}
