/*
 * Converts six timing and chance settings between the dialog's units, seconds and percent, and the
 * stored ones, ticks and odds. The three stages are stored as running end ticks but shown as
 * lengths, so load takes differences and ok adds them up again. ok first takes a snapshot of the
 * stored values, runs the checks against it, and writes to program.params only if
 * program.fieldError has not become 1. An unedited field keeps its exact stored value unchecked,
 * provided that value is at least 1.
 */
#include "ui/forms/other.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "model/colony.hpp"
#include "ui/forms/field_checks.hpp"
#include "ui/forms/loaded_value.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

// The parameters are 16-bit, while sums and conversions here are done in 32 bits, so that a total
// past the limit is seen before it is narrowed.
constexpr std::int32_t mostTicks = std::numeric_limits<std::int16_t>::max();

const char* const helpText =
    "'Conjugation time' is the duration of sexual reproduction in seconds. Asexual division is "
    "in three stages; the time for each is defined in seconds. 'Conjugation probability' is a "
    "global percentage figure that determines "
    "the likelihood of conjugation occurring, given that two bacteria occupy the same grid "
    "position in the bug-world. 'Mutation probability' is a global percentage figure "
    "that determines the likelihood of mutation occurring during stage three of asexual "
    "division.\r";

// In order of time: the index is shared with Loaded::stages and with the end pointers in ok, so
// the three must keep the same order.
const std::array<const char*, 3> stages = {"astime1", "astime2", "astime3"};

// A hand-edited file may hold odds of 0; showing 0 lets the range check refuse it on OK.
std::string percentOf(std::int16_t odds) {
    // Whole division: odds of 20 show as 5, odds of 3 as 33, and odds above 100 as 0.
    return std::to_string(odds == 0 ? 0 : 100 / odds);
}

void load(Ui& ui, const Program& program) {
    const Parameters& p = program.params;
    // At 5 ticks a second, stage ends of 50, 125 and 250 show as lengths of 10, 15 and 25 seconds.
    ui.control("astime1").setText(std::to_string(p.stage1End / ticksPerSecond));
    ui.control("astime2").setText(std::to_string((p.stage2End - p.stage1End) / ticksPerSecond));
    ui.control("astime3").setText(std::to_string((p.stage3End - p.stage2End) / ticksPerSecond));
    ui.control("stime").setText(std::to_string(p.conjugationTicks / ticksPerSecond));
    ui.control("sxprob").setText(percentOf(p.conjugationOdds));
    ui.control("mtprob").setText(percentOf(p.mutationOdds));
}

std::int32_t ticksOf(const ControlRef& field) {
    return ticksFromSeconds(numericValue(field.text()));
}

// The values the six fields were loaded with, in stored units: the stages by their lengths.
struct Loaded {
    std::int32_t conjugation;
    std::array<std::int32_t, 3> stages;
    std::int32_t conjugationOdds;
    std::int32_t mutationOdds;
};

// A stage that ends where the one before it ends has length 0, which does not count as kept, so
// its field is checked even when untouched.
Loaded loaded(const Parameters& p) {
    return {p.conjugationTicks,
            {p.stage1End, p.stage2End - p.stage1End, p.stage3End - p.stage2End},
            p.conjugationOdds,
            p.mutationOdds};
}

// The checks let through up to 32000 seconds, more than a 16-bit tick count holds; the stage
// ends are running sums, so their total must fit as well. The stages that keep their lengths
// fit together, being parts of the stored stage 3 end, so only an edited stage is refused,
// the first that takes the sum past the limit. An emptied field counts 0.
void checkTickLimits(Ui& ui, Program& program, const Loaded& before) {
    const ControlRef conjugation = ui.control("stime");
    if (!keepsLoaded(conjugation, before.conjugation) && ticksOf(conjugation) > mostTicks) {
        rejectField(ui, program, conjugation, timeLimitMessage);
    }
    std::int32_t end = 0;
    // Kept lengths are summed first, wherever they stand, so that an edited stage is measured
    // against the ones after it too.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (keepsLoaded(ui.control(stages[i]), before.stages[i])) {
            end += before.stages[i];
        }
    }
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const ControlRef stage = ui.control(stages[i]);
        if (keepsLoaded(stage, before.stages[i])) {
            continue;
        }
        const std::int32_t ticks = ticksOf(stage);
        // A stage too long by itself gets its own message and is left out of the sum, so it does
        // not get the other stages refused.
        if (ticks > mostTicks) {
            rejectField(ui, program, stage, timeLimitMessage);
        } else if (end + ticks > mostTicks) {
            // If the kept stages make 25000 ticks, an edited one of 7500 brings 32500 and passes,
            // while one of 10000 brings 35000 and is refused.
            rejectField(ui, program, stage, "Stage times together must not exceed 6,553 seconds");
        } else {
            end += ticks;
        }
    }
}

void checkFields(Ui& ui, Program& program, const Loaded& before) {
    const std::pair<const char*, std::int32_t> times[] = {
        {"stime", before.conjugation},
        {"astime1", before.stages[0]},
        {"astime2", before.stages[1]},
        {"astime3", before.stages[2]},
    };
    // The fields come in their tab order. A refusal does not end the loop; ok learns of it from
    // program.fieldError.
    for (const auto& [name, value] : times) {
        const ControlRef field = ui.control(name);
        if (!keepsLoaded(field, value)) {
            checkInteger(ui, program, field);
            checkNumber(ui, program, field);
        }
    }
    const std::pair<const char*, std::int32_t> percents[] = {
        {"sxprob", before.conjugationOdds},
        {"mtprob", before.mutationOdds},
    };
    for (const auto& [name, value] : percents) {
        const ControlRef field = ui.control(name);
        if (!keepsLoaded(field, value)) {
            checkInteger(ui, program, field);
            checkPercent(ui, program, field);
        }
    }
    checkTickLimits(ui, program, before);
}

void ok(Ui& ui, Program& program) {
    program.fieldError = 0;
    // Taken before the first store: once stage1End is overwritten, the old length of stage 2 can
    // no longer be worked out from the parameters.
    const Loaded before = loaded(program.params);
    checkFields(ui, program, before);
    if (program.fieldError == 1) {
        return;
    }
    Parameters& p = program.params;
    std::int32_t end = 0;
    const std::array<std::int16_t*, 3> ends = {&p.stage1End, &p.stage2End, &p.stage3End};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // Lengths of 50, 75 and 125 ticks are stored as ends 50, 125 and 250. An edited first
        // stage thus moves the later ends while their lengths stay. checkTickLimits has kept the
        // total within 16 bits.
        end += storedValue(ui.control(stages[i]), before.stages[i], ticksFromSeconds);
        *ends[i] = static_cast<std::int16_t>(end);
    }
    p.conjugationTicks = static_cast<std::int16_t>(
        storedValue(ui.control("stime"), before.conjugation, ticksFromSeconds));
    // Untouched odds do not pass through the percentage: 3, shown as 33 percent, is stored as 3
    // again.
    p.conjugationOdds = static_cast<std::int16_t>(
        storedValue(ui.control("sxprob"), before.conjugationOdds, oddsOf));
    p.mutationOdds =
        static_cast<std::int16_t>(storedValue(ui.control("mtprob"), before.mutationOdds, oddsOf));
    ui.unload();
}

}  // namespace

FormDefinition otherForm(Program& program) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Other", "Other parameters", 3, 21, 18, 35, 1, 7, 0, false, {}};
    // The names of the six text boxes are looked up by load, stages and the checks, so a renamed
    // box has to be renamed there as well.
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "Frame1", 0, 1, 1, 18, 0, 7, 0, "Stage 1 time secs:"},
        {label, "Label3", 2, "Frame1", 1, 1, 1, 18, 0, 7, 0, "Stage 2 time secs:"},
        {label, "Label2", 3, "Frame1", 2, 1, 1, 18, 0, 7, 0, "Stage 3 time secs:"},
        {label, "Label4", 4, "", 1, 3, 1, 18, 0, 7, 0, "Conjugation secs : "},
        {frame, "Frame1", 5, "", 3, 1, 5, 31, 0, 7, 0, "Asexual division"},
        {frame, "Frame2", 6, "", 9, 1, 4, 31, 0, 7, 0, "Event probability"},
        {label, "Label5", 7, "Frame2", 0, 1, 1, 18, 0, 7, 0, "Conjugation (%)  :"},
        {label, "Label6", 8, "Frame2", 1, 1, 1, 18, 0, 7, 0, "Mutation (%)     :"},
        {button, "ok", 9, "", 13, 2, 3, 8, 1, 7, 0, "OK", defaultButton},
        {button, "cancel", 10, "", 13, 12, 3, 8, 8, 7, 0, "Cancel", cancelButton},
        {textBox, "stime", 11, "", 1, 22, 1, 8, 2, 7, 0, ""},
        {textBox, "astime1", 12, "Frame1", 0, 20, 1, 8, 3, 7, 0, ""},
        {textBox, "astime2", 13, "Frame1", 1, 20, 1, 8, 4, 7, 0, ""},
        {textBox, "astime3", 14, "Frame1", 2, 20, 1, 8, 5, 7, 0, ""},
        {textBox, "sxprob", 15, "Frame2", 0, 20, 1, 8, 6, 7, 0, ""},
        {textBox, "mtprob", 16, "Frame2", 1, 20, 1, 8, 7, 7, 0, ""},
        {button, "Help", 17, "", 13, 22, 3, 8, 9, 7, 0, "Help"},
    };
    std::vector<Binding> events = {
        {"Other", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"ok", Trigger::click, [&program](Ui& ui) { ok(ui, program); }},
        {"cancel", Trigger::click, [](Ui& ui) { ui.unload(); }},
        {"Help", Trigger::click,
         [](Ui& ui) { ui.messageBox(helpText, "Defining other parameters"); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
