#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace selva {

// How every refusal and failure reaches the user: "selvagorium: MESSAGE" on err, a line of
// its own for each line of the message.
void tell(std::FILE* err, std::string_view message);

// Runs a command and returns its exit status; an error of the program's family escaping it is
// told on err, with status 1.
int reportFailures(std::FILE* err, const std::function<int()>& command);

// Makes run the callback of command, its failures reported, leaving its exit status in status.
void runs(CLI::App& command, int& status, std::function<int()> run);

// The parser's refusal as the program tells it: "selvagorium: " and CLI11's message, the
// nearest subcommands or options to a word it did not expect, and where the help is.
std::string usageMessage(const CLI::App* program, const CLI::Error& error);

// Refuses, as bad usage, the program's own options given before any of its subcommands, saying
// where each goes: after the subcommand when it has an option of that name, else nowhere but
// the program without a subcommand. Call it once every subcommand is added.
void refuseBeforeSubcommands(CLI::App& program, const std::vector<const CLI::Option*>& options);

}  // namespace selva
