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

void refuseBeforeSubcommands(CLI::App& program, const std::vector<const CLI::Option*>& options) {
    for (CLI::App* command : program.get_subcommands({})) {
        command->preparse_callback([command, options](std::size_t) {
            for (const CLI::Option* option : options) {
                if (option->count() == 0) {
                    continue;
                }
                const std::string name = option->get_name();
                const std::string& sub = command->get_name();
                throw CLI::ValidationError(
                    command->get_option_no_throw(name) != nullptr
                        ? name + " goes after " + sub + ", not before it"
                        : name + " is an option of selvagorium alone, without a subcommand; " +
                              sub + " does not take it");
            }
        });
    }
}

}  // namespace selva
