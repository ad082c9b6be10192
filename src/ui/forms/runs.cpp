#include "ui/forms/runs.hpp"

#include <cstdio>

#include "sim/run_figures.hpp"
#include "ui/forms/run_command.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

// The columns of the list of runs, and of its heading.
std::string listLine(const std::string& number, const std::string& seed, const std::string& end,
                     const std::string& tick, const std::string& alive,
                     const std::string& resistant) {
    char line[96];
    std::snprintf(line, sizeof line, "%4s  %-20s  %-12s%6s%7s%10s", number.c_str(), seed.c_str(),
                  end.c_str(), tick.c_str(), alive.c_str(), resistant.c_str());
    return line;
}

// The run, then the summary and this list back on top as they were, at the same run.
void replay(Ui& ui, Program& program, RunHost& host) {
    const int k = ui.control("List1").selectedIndex();
    if (!program.repeated || k < 0) {
        return;
    }
    const std::uint64_t seed = program.repeated->runs[static_cast<std::size_t>(k)].seed;
    ui.hide("Summary");
    // As the runs with no screen did.
    runColonyCommand(ui, program, host, seed, true);
    ui.show("Summary", ShowMode::modal);
    ui.show("Runs", ShowMode::modal);
}

void load(Ui& ui, const Program& program) {
    if (!program.repeated) {
        return;
    }
    ControlRef list = ui.control("List1");
    for (const RepeatedRun& run : program.repeated->runs) {
        list.addItem(runLine(run));
    }
    list.select(0);
    ui.control("Label1").setText(std::to_string(program.repeated->runs.size()) +
                                 " runs: choose one to run again on the screen with its seed.");
}

}  // namespace

std::string runLine(const RepeatedRun& run) {
    const RunOutcome& o = run.outcome;
    return listLine(std::to_string(run.number), std::to_string(run.seed), runEnds[o.end],
                    std::to_string(o.tick), std::to_string(o.alive), std::to_string(o.resistant));
}

FormDefinition runsForm(Program& program, RunHost& host) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    // 24 rows, as the summary under it, so that it shows whole on a terminal of 80 x 24.
    FormTable table{"Runs", "Runs", 0, 0, 24, 80, 1, 7, 0, false, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 0, 6, 1, 66, 0, 7, 0, ""},
        {label, "Label2", 2, "", 1, 6, 1, 65, 0, 7, 1,
         listLine("Run", "Seed", "End", "Tick", "Alive", "Resistant")},
        {listBox, "List1", 3, "", 2, 6, 17, 66, 1, 7, 0, ""},
        {button, "Command1", 4, "", 19, 20, 3, 14, 2, 7, 0, "&Replay", defaultButton},
        {button, "Command2", 5, "", 19, 44, 3, 14, 3, 7, 0, "&Close", cancelButton},
    };
    std::vector<Binding> events = {
        {"Runs", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"Command1", Trigger::click, [&program, &host](Ui& ui) { replay(ui, program, host); }},
        {"Command2", Trigger::click, [](Ui& ui) { ui.unload(); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
