/*
 * Prints a parameter file as NAME = VALUE lines, or writes new values into one. Both subcommands
 * fill the same options object, then set its action and call runParams, which picks show or set
 * and leaves failures to reportFailures. Names arrive from the shell in UTF-8, are converted to
 * code page 437 before they reach the file, and are turned back for display.
 */
#include "app/params_command.hpp"

#include <CLI/CLI.hpp>
#include <cerrno>

#include "app/command.hpp"
#include "app/option_checks.hpp"
#include "io/file_error.hpp"
#include "model/parameter_names.hpp"
#include "model/parameter_text.hpp"
#include "model/regimen_trap.hpp"
#include "model/run_check.hpp"
#include "store/run_parameters.hpp"

namespace selva {

namespace {

int show(const ParamsOptions& options, std::FILE* out, std::FILE* err) {
    Parameters params;
    Colony colony = makeColony();
    loadBaseParameters(options.file, params, colony);
    for (const ParameterName& name : parameterNames()) {
        if (name.runOnly) {
            continue;  // not in the file
        }
        std::fprintf(out, "%s = %s\n", name.name.c_str(),
                     tomlValue(name, parameterValue(params, colony, name)).c_str());
    }
    // fprintf may only fill the stream's buffer, so a full disk or a closed pipe can go unseen
    // until this flush. It also puts the listing ahead of the messages on err when both go to one
    // terminal.
    if (std::fflush(out) != 0) {
        throw FileError("standard output", errno);
    }
    // Shown all the same: a viewer is where a refused file gets looked at.
    if (auto error = runPreconditionError(params, colony[1])) {
        tell(err, *options.file + ": a run refuses these parameters: " + *error);
    }
    if (auto warning = regimenTrapWarning(params)) {
        tell(err, "warning: " + options.file.value_or("the built-in parameters") + ": " + *warning);
    }
    return 0;
}

int set(const ParamsOptions& options, std::FILE* err) {
    // A copy, since the conversion rewrites the values in place and options is const. A name that
    // has no code ends the edit before editParameterFile is called, so the file stays as it was.
    Assignments set = options.set;
    auto error = namesToCodePage437(set);
    if (!error) {
        error = editParameterFile(*options.file, set);
    }
    if (error) {
        tell(err, *error);
        return 1;
    }
    return 0;
}

}  // namespace

void addParamsCommand(CLI::App& app, int& status) {
    CLI::App& params =
        *app.add_subcommand("params", "Show or edit a parameter file by the public names");
    // Exactly one of show and set must follow, so the two can share one options object.
    params.require_subcommand(1);
    const auto shared = std::make_shared<ParamsOptions>();
    ParamsOptions& options = *shared;

    CLI::App& show = *params.add_subcommand(
        "show", "Print a parameter file (default: the built-in defaults) as NAME = VALUE lines");
    show.add_option("FILE", options.file, "Parameter file in the param.dat layout");
    runs(show, status, [shared] {
        shared->action = ParamsOptions::Action::show;
        return runParams(*shared, stdout, stderr);
    });

    CLI::App& set = *params.add_subcommand(
        "set", "Set parameters in a file (created when missing) as the program's Exit saves them");
    set.add_option("FILE", options.file, "Parameter file in the param.dat layout")->required();
    set.add_option_function<std::vector<std::string>>(
           "NAME=VALUE",
           [&options](const std::vector<std::string>& texts) {
               // The check below has already refused a text that splitAssignment cannot split, so
               // the dereference finds a value.
               for (const std::string& text : texts) {
                   options.set.push_back(*splitAssignment(text));
               }
           },
           "Public parameter names and their values")
        ->check(assignmentText())
        ->required();
    runs(set, status, [shared] {
        shared->action = ParamsOptions::Action::set;
        return runParams(*shared, stdout, stderr);
    });
}

int runParams(const ParamsOptions& options, std::FILE* out, std::FILE* err) {
    return reportFailures(err, [&] {
        return options.action == ParamsOptions::Action::show ? show(options, out, err)
                                                             : set(options, err);
    });
}

}  // namespace selva
