/*
 * Words what the program says on a refusal or failure and gives it an exit status. A function
 * given to runs is wrapped in a CLI11 callback, which the parse calls through reportFailures, and
 * its status lands in the caller's variable. The parser's own refusals take another path:
 * usageMessage walks down to the subcommand reached, then adds the nearest known word and the help
 * command. Options of the bare program placed before a subcommand become such a refusal too,
 * thrown as the subcommand starts to parse.
 */
#include "app/command.hpp"

#include <algorithm>

#include "base/error.hpp"
#include "model/nearest_names.hpp"

namespace selva {

void tell(std::FILE* err, std::string_view message) {
    // Each line of a longer message is the program's too.
    for (std::size_t end = 0; end != std::string_view::npos;) {
        end = message.find('\n');
        // On the last line end is npos, so substr takes the rest; an empty message still prints
        // one prefixed line.
        const std::string_view line = message.substr(0, end);
        std::fprintf(err, "selvagorium: %.*s\n", static_cast<int>(line.size()), line.data());
        message.remove_prefix(end == std::string_view::npos ? message.size() : end + 1);
    }
}

int reportFailures(std::FILE* err, const std::function<int()>& command) {
    try {
        return command();
    } catch (const Error& error) {
        tell(err, error.what());
        return 1;
    }
}

void runs(CLI::App& command, int& status, std::function<int()> run) {
    // The callback keeps a reference to status, which must outlive the parse; run is moved in and
    // owned by it.
    command.callback([&status, run = std::move(run)] { status = reportFailures(stderr, run); });
}

namespace {

// The subcommand the parse had reached.
const CLI::App* reached(const CLI::App* app) {
    // Without a filter CLI11 lists the subcommands that were parsed, not those declared.
    const std::vector<CLI::App*> parsed = app->get_subcommands();
    return parsed.empty() ? app : reached(parsed.front());
}

std::string commandPath(const CLI::App* app) {
    const CLI::App* parent = app->get_parent();
    return parent == nullptr ? app->get_name() : commandPath(parent) + " " + app->get_name();
}

// "; did you mean ...?" for the first word the parse left over: an option among the options
// of where it was given, a word among the subcommands.
std::string nearestToLeftOver(const CLI::App* where) {
    const std::vector<std::string> left = where->remaining(true);
    if (left.empty()) {
        return "";
    }
    std::string word = left.front();
    std::vector<std::string> candidates;
    if (word.starts_with("--")) {
        // A value given with = is cut off, so --sede=3 is compared as --sede.
        word = word.substr(0, word.find('='));
        for (const CLI::Option* option : where->get_options()) {
            for (const std::string& name : option->get_lnames()) {
                candidates.push_back("--" + name);
            }
        }
    } else if (!word.starts_with("-")) {
        for (const CLI::App* command :
             where->get_subcommands([](const CLI::App*) { return true; })) {
            candidates.push_back(command->get_name());
        }
    }
    // Words of up to 8 characters get a limit of 2; 9 characters give 3.
    return didYouMean(nearestNames(word, candidates, std::max<std::size_t>(2, word.size() / 3)));
}

// Where an option of the program given before command goes.
std::string placement(const CLI::App& command, const std::string& option) {
    const std::string& name = command.get_name();
    if (command.get_option_no_throw(option) != nullptr) {
        return option + " goes after " + name + ", not before it";
    }
    return option + " is an option of selvagorium alone, without a subcommand; " + name +
           " does not take it";
}

}  // namespace

std::string usageMessage(const CLI::App* program, const CLI::Error& error) {
    const CLI::App* where = reached(program);
    return "selvagorium: " + std::string(error.what()) + nearestToLeftOver(where) +
           "\nselvagorium: see " + commandPath(where) + " --help\n";
}

void refuseBeforeSubcommands(CLI::App& program, const std::vector<const CLI::Option*>& options) {
    for (CLI::App* command : program.get_subcommands({})) {
        // CLI11 calls this when the subcommand is met, before its own arguments are parsed, so a
        // count above 0 means the option stood before it. The list is copied in, as the callback
        // runs after this function has returned.
        command->preparse_callback([command, options](std::size_t) {
            for (const CLI::Option* option : options) {
                if (option->count() > 0) {
                    throw CLI::ValidationError(placement(*command, option->get_name()));
                }
            }
        });
    }
}

}  // namespace selva
