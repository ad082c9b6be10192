#include "ui/forms/spread.hpp"

#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

// The colours of the last run's chart.
constexpr std::uint8_t aliveColour = 10;
constexpr std::uint8_t resistantColour = 14;

}  // namespace

Chart spreadChart(const RepeatedRuns& repeated) {
    Chart chart;
    chart.leftTitle = "Bacteria at the end";
    chart.xTitle = "run";
    // Each run a point, marked, so that runs of the same count still show apart from the line.
    ChartSeries alive{"Alive", aliveColour, false, {}};
    alive.mark = 'o';
    ChartSeries resistant{"Resistant", resistantColour, false, {}};
    resistant.mark = 'x';
    for (const RepeatedRun& run : repeated.runs) {
        chart.x.push_back(static_cast<double>(run.number));
        alive.values.push_back(static_cast<double>(run.outcome.alive));
        resistant.values.push_back(static_cast<double>(run.outcome.resistant));
    }
    chart.series = {std::move(alive), std::move(resistant)};
    return chart;
}

FormDefinition spreadForm(Program& program) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Spread", "Spread of the repeated runs", 0, 0, 24, 80, 1, 7, 0, true, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 0, 1, 1, 76, 0, 7, 0, ""},
        {chart, "Chart1", 2, "", 1, 0, 18, 78, 0, 0, 7, ""},
        {button, "Command1", 3, "", 19, 31, 3, 16, 1, 7, 0, "OK", defaultButton | cancelButton},
    };
    std::vector<Binding> events = {
        {"Spread", Trigger::load,
         [&program](Ui& ui) {
             if (program.repeated) {
                 ui.control("Label1").setText("Alive and resistant at the end of each of the " +
                                              std::to_string(program.repeated->runs.size()) +
                                              " runs, by its number");
                 ui.control("Chart1").setChart(spreadChart(*program.repeated));
             }
         }},
        {"Command1", Trigger::click, [](Ui& ui) { ui.unload(); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
