/*
 * Starts the program inside a web page: kept files are restored, the page's address is turned into
 * command-line arguments, CLI11 parses them, and the forms run on the desktop. A refused file or
 * address is told on stderr and the start goes on, while a bad option or a failed start gives a
 * nonzero status. When startPage returns or throws a standard exception, main goes on to make its
 * two closing calls to the page.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "app/command.hpp"
#include "app/page_presets.hpp"
#include "app/run_options.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/lessons.hpp"
#include "ui/forms/penmen.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"
#include "web/kept_restore.hpp"
#include "web/page.hpp"
#include "web/page_address.hpp"
#include "web/web_run_host.hpp"
#include "web/web_terminal.hpp"

namespace {

int runForms(const selva::RunScript& script, const std::optional<std::string>& preset,
             const std::vector<selva::ParameterValue>& set) {
    selva::Program program;
    program.set = set;
    // The presets are made while this argument is evaluated, so their .dat files exist before
    // startLessons is entered.
    if (const auto error = selva::startLessons(program, selva::makePagePresets(), preset)) {
        selva::tell(stderr, *error);
        return 1;
    }
    // The lambda refers to program, so the offer is declared after it and is destroyed before it.
    const selva::page::ParameterOffer offer{[&program] { return selva::exitBytes(program); }};
    selva::WebTerminal terminal;
    selva::Desktop desktop{terminal};
    selva::WebRunHost host{script, program};
    selva::addProgramForms(desktop, program, host);
    desktop.show("Intro", selva::ShowMode::modeless);
    desktop.run();
    return 0;
}

// The page's address gives the options of the command line (#preset=full-course&seed=42 is
// --preset full-course --seed 42); a bad one is told as there.
int runPage(std::vector<std::string> arguments) {
    CLI::App app("Selvagorium: a colony of bacteria, natural selection and an antibiotic regimen",
                 "selvagorium");
    app.failure_message(selva::usageMessage);
    std::optional<std::string> preset;
    app.add_option("--preset", preset, "Start the forms with a lesson preset's values")
        ->type_name("NAME");
    std::vector<selva::ParameterValue> set;
    selva::addFormsSetOption(app, set);
    selva::RunScript script;
    selva::addRunScriptOptions(app, script);
    // CLI11 takes a vector of arguments last first.
    std::reverse(arguments.begin(), arguments.end());
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help too, and exit gives 0 for it; other parse errors are all reduced
        // to status 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    return selva::reportFailures(
        stderr, [&script, &preset, &set] { return runForms(script, preset, set); });
}

// A file that the address or the storage gives is refused, and the page starts without it.
int startPage() {
    for (const std::string& refusal : selva::restoreKeptFiles()) {
        selva::tell(stderr, refusal);
    }
    selva::AddressArguments address = selva::addressArguments(selva::page::address());
    if (address.refusal) {
        selva::tell(stderr, *address.refusal);
    }
    return runPage(std::move(address.arguments));
}

}  // namespace

int main() {
    // Stays 1 when startPage throws, so main still has a failure status to return.
    int status = 1;
    try {
        status = startPage();
    } catch (const std::exception& error) {
        selva::tell(stderr, error.what());
    }
    selva::page::filesChanged();
    selva::page::ended();
    return status;
}
