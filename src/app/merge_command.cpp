/*
 * Declares the subcommand that joins a sweep's shard files and sends the lines mergeShards reports
 * to standard error.
 */
#include "app/merge_command.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/command.hpp"
#include "experiment/merge.hpp"

namespace selva {

void addMergeCommand(CLI::App& app, int& status) {
    CLI::App& merge = *app.add_subcommand(
        "merge", "Join the shard files of a sweep directory into runs.csv and series.csv");
    // Shared with the callback, which runs after this function has returned.
    const auto dir = std::make_shared<std::string>();
    merge.add_option("dir", *dir, "The sweep's output directory")->required()->type_name("DIR");
    runs(merge, status, [dir] {
        mergeShards(*dir,
                    [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        return 0;
    });
}

}  // namespace selva
