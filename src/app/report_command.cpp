/*
 * Turns a sweep's output directory into a summary: a table on standard output with summary.csv
 * and, on request, an HTML page, or a chart instead. The parser fills shared option objects, and
 * the callback then goes one of two ways: with --chart it passes the chart's view to the ChartShow
 * it was given, otherwise it calls runReport. Both ways start from tallySweep, whose tally feeds
 * what follows.
 */
#include "app/report_command.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/command.hpp"
#include "model/whole_number.hpp"
#include "report/end_counts.hpp"
#include "report/point_tally.hpp"
#include "report/report_assets.hpp"
#include "report/report_page.hpp"
#include "report/summary_table.hpp"
#include "report/sweep_summary.hpp"

namespace selva {

namespace {

// For CLI11 an empty result means accepted and any other text is the refusal. Text that is no
// number is refused, and so is 0; 1 passes. Whether the sweep has that many points is not known
// while parsing. The empty description adds nothing to the option's type in the help.
CLI::Validator pointNumber() {
    return CLI::Validator(
        [](const std::string& text) {
            const auto value = parseWholeNumber<std::int64_t>(text);
            return value && *value >= 1 ? std::string()
                                        : text + " is not a point number, a whole number from 1";
        },
        "");
}

// Looks for an equals sign and no more: a name that the sweep does not vary passes too, since the
// sweep has not been read yet.
CLI::Validator heldValue() {
    return CLI::Validator(
        [](const std::string& text) {
            return text.find('=') != std::string::npos ? std::string()
                                                       : text + " is not NAME=VALUE";
        },
        "");
}

// Returns --chart, which the others need.
CLI::Option* addChartOptions(CLI::App& report, ReportChartOptions& options) {
    // This pointer ties the group together: --by or --log without --chart fails while parsing.
    CLI::Option* chart =
        report
            .add_option("--chart", options.chart,
                        "Draw a measure of summary.csv against a varied parameter, or, with "
                        "\"series\", the mean alive and resistant over time, in place of the "
                        "table; printed as text when standard output is not a terminal")
            ->type_name("MEASURE");
    report
        .add_option("--by", options.by,
                    "The varied parameter along the x axis (default: the only one)")
        ->type_name("NAME")
        ->needs(chart);
    report
        .add_option("--at", options.at,
                    "Only the points with this value of a varied parameter; repeatable")
        ->type_name("NAME=VALUE")
        ->check(heldValue())
        ->needs(chart);
    report
        .add_option("--point", options.points,
                    "A point whose time course --chart series draws; repeatable, up to 3 "
                    "(default: every point of a sweep of at most 3)")
        ->type_name("N")
        ->check(pointNumber())
        ->needs(chart);
    report.add_flag("--log", options.log, "Start the chart on the log axis")->needs(chart);
    return chart;
}

}  // namespace

void addReportCommand(CLI::App& app, int& status, ChartShow show) {
    CLI::App& report = *app.add_subcommand(
        "report", "Summarise a sweep by grid point, with 95 % intervals, into summary.csv");
    // The parser writes into these objects after this function has returned; the callback's copies
    // of the pointers keep them alive until then.
    const auto dir = std::make_shared<std::string>();
    const auto chart = std::make_shared<ReportChartOptions>();
    report.add_option("dir", *dir, "The sweep's output directory")->required()->type_name("DIR");
    const auto html = std::make_shared<std::string>();
    CLI::Option* page =
        report
            .add_option("--html", *html,
                        "Also write FILE, one HTML page: the table, charts with intervals, the "
                        "experiment and how to run it again")
            ->type_name("FILE")
            ->check(CLI::Validator(
                [](const std::string& path) { return path.empty() ? "needs a file name" : ""; },
                ""));
    const auto ownScales = std::make_shared<bool>(false);
    report
        .add_flag("--own-scales", *ownScales,
                  "In the page, each point's time course on its own y scale (default: one "
                  "scale for all)")
        ->needs(page);
    // As the other chart options need --chart, this one exclusion keeps the whole group from being
    // combined with --html.
    addChartOptions(report, *chart)->excludes(page);
    runs(report, status, [dir, html, chart, ownScales, show = std::move(show)] {
        // Combinations that the checks of single options cannot see are judged here, before the
        // sweep is read.
        if (const auto problem = chartUsageProblem(*chart)) {
            tell(stderr, *problem + "\nsee selvagorium report --help");
            return 2;
        }
        if (chart->chart) {
            // A refusal is told before the terminal is taken over.
            return show(reportChart(*dir, tallySweep(*dir), *chart));
        }
        return runReport(*dir, stdout, *html, *ownScales);
    });
}

int runReport(const std::string& dir, std::FILE* out, const std::string& html,
              bool ownCourseScales) {
    // Tallied before anything is written, so a tally that fails by exception leaves no new summary
    // or page behind.
    const SweepTally tally = tallySweep(dir);
    writeSummaryCsv(dir, tally);
    if (!html.empty()) {
        writeReportPage(html, tally, readSweepSource(dir), reportAssets(), ownCourseScales);
    }
    std::fputs(summaryTable(tally).c_str(), out);
    std::fputs(endCounts(tally).c_str(), out);
    // With dir mic.out this prints mic.out/summary.csv. The temporary path lives until the call
    // ends, which keeps its c_str valid.
    std::fprintf(out, "every measure, with its interval: %s\n",
                 (std::filesystem::path(dir) / "summary.csv").c_str());
    if (tally.takeover) {
        std::fprintf(out, "the share not yet taken over, by tick: %s\n",
                     (std::filesystem::path(dir) / "takeover_curve.csv").c_str());
    }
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
