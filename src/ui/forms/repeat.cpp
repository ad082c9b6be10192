#include "ui/forms/repeat.hpp"

#include <optional>
#include <string>
#include <vector>

#include "model/random.hpp"
#include "model/whole_number.hpp"
#include "ui/forms/field_checks.hpp"
#include "ui/forms/help_texts.hpp"
#include "ui/forms/progress.hpp"
#include "ui/forms/run_command.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

constexpr std::int64_t mostRuns = 1000;

// The count last asked for; a fresh base seed, so that asking again gives other runs.
void load(Ui& ui, const Program& program) {
    ui.control("Text1").setText(std::to_string(program.repeatCount));
    ui.control("Text2").setText(std::to_string(clockSeed()));
}

std::optional<RepeatedRuns> readFields(Ui& ui, Program& program) {
    program.fieldError = 0;
    const ControlRef runs = ui.control("Text1");
    checkInteger(ui, program, runs);
    if (program.fieldError == 0) {
        const double n = numericValue(runs.text());
        if (n < 1 || n > mostRuns) {
            rejectField(ui, program, runs, "Runs must have a value between 1 and 1,000");
        }
    }
    if (program.fieldError == 1) {
        return std::nullopt;
    }
    const ControlRef seed = ui.control("Text2");
    const std::optional<std::uint64_t> base = parseWholeNumber<std::uint64_t>(seed.text());
    if (!base) {
        rejectField(ui, program, seed,
                    "The base seed must be a whole number from 0 to 18446744073709551615");
        return std::nullopt;
    }
    RepeatedRuns repeated;
    repeated.baseSeed = *base;
    repeated.asked = static_cast<std::int64_t>(numericValue(runs.text()));
    program.repeatCount = repeated.asked;
    return repeated;
}

// The runs under the progress form, on the host's threads if it has them; every run's result
// has its own place, so that the order of their ends does not matter.
void runAll(Ui& ui, const Program& program, RunHost& host, RepeatedRuns& repeated) {
    const RunScript script = host.script(lessonRegimen(program));
    const Parameters params = program.params;
    const Bacterium seed = program.colony[1];
    const auto count = static_cast<std::size_t>(repeated.asked);
    std::vector<std::optional<RepeatedRun>> ended(count);
    ui.show("Progress");
    bool escaped = false;
    const auto watch = [&](std::size_t done, int wait) {
        showProgress(ui, static_cast<std::int64_t>(done), repeated.asked);
        const std::optional<KeyPress> key = ui.watch(wait);
        escaped = escaped || ui.quitting() || (key && key->code == KeyPress::Code::esc);
        return !escaped;
    };
    if (watch(0, 0)) {
        host.runHeadless(
            count,
            [&](std::size_t k, const std::atomic<bool>& stop) {
                ended[k] = repeatRun(params, seed, script, repeated.baseSeed,
                                     static_cast<std::int64_t>(k) + 1, stop);
            },
            watch);
    }
    ui.unload("Progress");
    // Short runs end first: a later run that ended while an earlier one was abandoned would
    // lean the figures towards them.
    repeated.runs = endedPrefix(ended);
    // An Esc after the last run stopped nothing.
    repeated.stopped = repeated.runs.size() < count;
}

void ok(Ui& ui, Program& program, RunHost& host) {
    std::optional<RepeatedRuns> repeated = readFields(ui, program);
    if (!repeated) {
        return;
    }
    ui.unload();
    runAll(ui, program, host, *repeated);
    if (ui.quitting()) {
        return;
    }
    if (repeated->runs.empty()) {
        ui.messageBox("Stopped with <ESC> before any run ended: there is nothing to summarise.");
        return;
    }
    program.repeated = std::move(*repeated);
    ui.show("Summary", ShowMode::modal);
}

}  // namespace

FormDefinition repeatForm(Program& program, RunHost& host) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Repeat", "Repeat runs", 6, 18, 12, 44, 1, 7, 0, false, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 1, 2, 1, 11, 0, 7, 0, "Runs      :"},
        {textBox, "Text1", 2, "", 1, 14, 1, 6, 1, 7, 0, ""},
        {label, "Label2", 3, "", 2, 2, 1, 11, 0, 7, 0, "Base seed :"},
        {textBox, "Text2", 4, "", 2, 14, 1, 21, 2, 7, 0, ""},
        {label, "Label3", 5, "", 4, 2, 2, 38, 0, 7, 1,
         "From 1 to 1,000 runs, each with its own seed made from the base seed."},
        {button, "Command1", 6, "", 7, 2, 3, 10, 3, 7, 0, "OK", defaultButton},
        {button, "Command2", 7, "", 7, 16, 3, 10, 4, 7, 0, "Cancel", cancelButton},
        {button, "Help", 8, "", 7, 30, 3, 10, 5, 7, 0, "Help"},
    };
    std::vector<Binding> events = {
        {"Repeat", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"Command1", Trigger::click, [&program, &host](Ui& ui) { ok(ui, program, host); }},
        {"Command2", Trigger::click, [](Ui& ui) { ui.unload(); }},
        {"Help", Trigger::click, [](Ui& ui) { ui.messageBox(repeatHelpText, repeatHelpTitle); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
