#include "app/report_command.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/command.hpp"
#include "app/report_assets.hpp"
#include "experiment/point_tally.hpp"
#include "experiment/report_page.hpp"
#include "experiment/summary_table.hpp"
#include "experiment/sweep_summary.hpp"

namespace selva {

void addReportCommand(CLI::App& app, int& status) {
    CLI::App& report = *app.add_subcommand(
        "report", "Summarise a sweep by grid point, with 95 % intervals, into summary.csv");
    const auto dir = std::make_shared<std::string>();
    report.add_option("dir", *dir, "The sweep's output directory")->required()->type_name("DIR");
    const auto html = std::make_shared<std::string>();
    report
        .add_option("--html", *html,
                    "Also write FILE, one HTML page: the table, charts with intervals, the "
                    "experiment and how to run it again")
        ->type_name("FILE")
        ->check(CLI::Validator(
            [](const std::string& path) { return path.empty() ? "needs a file name" : ""; }, ""));
    runs(report, status, [dir, html] { return runReport(*dir, stdout, *html); });
}

int runReport(const std::string& dir, std::FILE* out, const std::string& html) {
    const SweepTally tally = tallySweep(dir);
    writeSummaryCsv(dir, tally);
    if (!html.empty()) {
        writeReportPage(html, tally, readSweepSource(dir), reportAssets());
    }
    std::fputs(summaryTable(tally).c_str(), out);
    std::fprintf(out, "every measure, with its interval: %s\n",
                 (std::filesystem::path(dir) / "summary.csv").c_str());
    if (tally.series) {
        std::fprintf(out, "mean alive and resistant over time: %s\n",
                     (std::filesystem::path(dir) / "series_summary.csv").c_str());
    }
    if (!html.empty()) {
        std::fprintf(out, "the table and its charts in one page: %s\n", html.c_str());
    }
    return 0;
}

}  // namespace selva
