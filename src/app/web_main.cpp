/*
 * Starts the forms in a web page. main calls runPage, which parses the arguments, and runPage
 * calls runForms, which sets up the program and its terminal and runs the desktop until it
 * returns. The page is told of the end after a normal return and after a caught exception alike.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/command.hpp"
#include "app/page_presets.hpp"
#include "app/run_options.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/lessons.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"
#include "web/page.hpp"
#include "web/web_run_host.hpp"
#include "web/web_terminal.hpp"

namespace {

int runForms(const selva::RunScript& script, const std::optional<std::string>& preset) {
    selva::Program program;
    // The preset is settled before the terminal is made, so an error is told on stderr and no form
    // is opened.
    if (const auto error = selva::startLessons(program, selva::makePagePresets(), preset)) {
        selva::tell(stderr, *error);
        return 1;
    }
    selva::WebTerminal terminal;
    selva::Desktop desktop{terminal};
    selva::WebRunHost host{script, program.state};
    selva::addProgramForms(desktop, program, host);
    desktop.show("Intro", selva::ShowMode::modeless);
    desktop.run();
    return 0;
}

// The page's address gives the options of the command line (its script turns
// #preset=full-course&seed=42 into --preset full-course --seed 42); a bad one is told as there.
int runPage(int argc, char** argv) {
    CLI::App app("Selvagorium: a colony of bacteria, natural selection and an antibiotic regimen",
                 "selvagorium");
    app.failure_message(selva::usageMessage);
    std::optional<std::string> preset;
    app.add_option("--preset", preset, "Start the forms with a lesson preset's values")
        ->type_name("NAME");
    selva::RunScript script;
    selva::addRunScriptOptions(app, script);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // exit prints the message and gives 0 for a request such as --help, which is no failure;
        // its other codes are all turned into 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    return selva::reportFailures(stderr, [&script, &preset] { return runForms(script, preset); });
}

}  // namespace

int main(int argc, char** argv) {
    // Stays 1 when an exception cuts runPage short.
    int status = 1;
    try {
        status = runPage(argc, argv);
    } catch (const std::exception& error) {
        selva::tell(stderr, error.what());
    }
    // These stand after the try block, so they are reached on failure as well.
    selva::page::filesChanged();
    selva::page::ended();
    return status;
}
