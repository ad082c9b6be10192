#include "ui/forms/run_chart.hpp"

#include <memory>

#include "model/colony.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

constexpr std::uint8_t aliveColour = 10;
constexpr std::uint8_t resistantColour = 14;
constexpr std::uint8_t levelColour = 11;

void showChart(Ui& ui, const Program& program) {
    static const RunHistory none;
    const RunHistory& history = program.lastRun ? *program.lastRun : none;
    ui.control("Chart1").setChart(runChart(history, ui.control("Check1").value() == 1));
}

}  // namespace

Chart runChart(const RunHistory& history, bool logScale) {
    Chart chart;
    chart.leftTitle = "Bacteria";
    chart.rightTitle = "Level";
    chart.xTitle = "seconds";
    chart.markerName = "Regimen start";
    chart.logScale = logScale;
    // The number alive over the resistant, which it bounds, both over the level: where the
    // resistant are nearly all alive, the cells the two lines share have a mark of their own.
    ChartSeries level{"Antibiotic level", levelColour, true, {}};
    ChartSeries alive{"Alive", aliveColour, false, {}};
    ChartSeries resistant{"Resistant", resistantColour, false, {}};
    resistant.meeting = ChartMeeting{.with = 0, .name = "Both"};
    for (const RunSample& s : history.samples) {
        const double seconds = static_cast<double>(s.tick) / ticksPerSecond;
        chart.x.push_back(seconds);
        level.values.push_back(s.level);
        alive.values.push_back(s.alive);
        resistant.values.push_back(s.resistant);
        if (!chart.marker && s.level > 0) {
            chart.marker = seconds;
        }
    }
    chart.series = {std::move(alive), std::move(resistant), std::move(level)};
    return chart;
}

std::string runSummary(const RunHistory& history) {
    std::string text = history.source.empty() ? "Last run" : history.source;
    if (history.samples.empty()) {
        return text + ": no samples";
    }
    const RunSample& end = history.samples.back();
    return text + ": " + std::to_string(end.tick / ticksPerSecond) + " s, ending with " +
           std::to_string(end.alive) + " alive (" + std::to_string(end.resistant) +
           " resistant) and " +
           std::to_string(std::int64_t{end.naturalDeaths} + end.antibioticDeaths) + " dead";
}

namespace {

// The chart form's layout, for the run's chart and for any other.
FormTable chartTable(std::string name, std::string caption) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    // 24 rows, so that it shows whole on a terminal of 80 x 24.
    FormTable table{std::move(name), std::move(caption), 0, 0, 24, 80, 1, 7, 0, true, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 0, 1, 1, 76, 0, 7, 0, ""},
        {chart, "Chart1", 2, "", 1, 0, 18, 78, 0, 0, 7, ""},
        // The check box first, so that Space as the chart opens switches the axis.
        {button, "Command1", 3, "", 19, 31, 3, 16, 2, 7, 0, "OK", defaultButton | cancelButton},
        {checkBox, "Check1", 4, "", 20, 52, 1, 14, 1, 7, 0, "&Log scale"},
    };
    return table;
}

}  // namespace

FormDefinition chartForm(Program& program) {
    FormTable table = chartTable("Chart", "Chart of the run");
    std::vector<Binding> events = {
        {"Chart", Trigger::load,
         [&program](Ui& ui) {
             if (program.lastRun) {
                 ui.control("Label1").setText(runSummary(*program.lastRun));
             }
             showChart(ui, program);
         }},
        {"Check1", Trigger::click, [&program](Ui& ui) { showChart(ui, program); }},
        {"Command1", Trigger::click, [](Ui& ui) { ui.unload(); }},
    };
    return {std::move(table), std::move(events)};
}

FormDefinition chartViewForm(ChartView view) {
    FormTable table = chartTable(chartViewName, view.caption);
    const auto shown = std::make_shared<ChartView>(std::move(view));
    const auto draw = [shown](Ui& ui) {
        Chart chart = shown->chart;
        chart.logScale = ui.control("Check1").value() == 1;
        ui.control("Chart1").setChart(std::move(chart));
    };
    std::vector<Binding> events = {
        {chartViewName, Trigger::load,
         [shown, draw](Ui& ui) {
             ui.control("Label1").setText(shown->summary);
             if (shown->chart.logScale) {
                 ui.control("Check1").setValue(1);
             }
             draw(ui);
         }},
        {"Check1", Trigger::click, draw},
        {"Command1", Trigger::click, [](Ui& ui) { ui.unload(); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
