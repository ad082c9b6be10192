#include "app/command.hpp"

#include "base/error.hpp"

namespace selva {

void tell(std::FILE* err, std::string_view message) {
    std::fprintf(err, "selvagorium: %.*s\n", static_cast<int>(message.size()), message.data());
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
    command.callback([&status, run = std::move(run)] { status = reportFailures(stderr, run); });
}

namespace {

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

void refuseBeforeSubcommands(CLI::App& program, const std::vector<const CLI::Option*>& options) {
    for (CLI::App* command : program.get_subcommands({})) {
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
