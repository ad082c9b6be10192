/*
 * Builds the dialog that edits the lifespan, breeder and motility variants of the program's
 * parameters. Loading writes them into text boxes, times as seconds and odds as percentages. OK
 * runs the field checks, then the tick limit, and stores only if neither raised
 * program.fieldError, the one channel by which a check reports a refusal. A box is found by a name
 * put together from gene, variant and part, so the control table and the code must agree on these
 * names. Loaded values go along with the box texts, because seconds and percentages cannot show
 * every stored value.
 */
#include "ui/forms/genes.hpp"

#include <array>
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

const char* const helpText =
    "Each bacterium has four genes controlling lifespan, asexual division, motility and "
    "antibiotic resistance. It is necessary to define three variations for the lifespan, "
    "breeder and motility genes; these are then available in the 'gene pool'. "
    "Each gene variation must be named. For the lifespan and breeder genes, maximum and minimum "
    "times must be defined; the actual time is calculated at random between these two figures. "
    "The motility gene is defined as the percentage likelihood of movement at each update of "
    "the simulation (every 0.2 seconds). There is no need to define the antibiotic resistance "
    "gene - a bacterium either has it, or does not have it. \r";

// A lifespan or breeder gene: its field letter and its pool.
struct TimedGene {
    char letter;
    // A pointer to member, so that the same loops serve both pools, on whichever Parameters object
    // they are given.
    GenePool Parameters::*pool;
};

// Lifespan, then breeder: the order of the load, the checks and the store.
constexpr std::array<TimedGene, 2> timedGenes{
    {{'d', &Parameters::lifespanPool}, {'b', &Parameters::breederPool}}};

// The fields of a variant (0 to 2) are named by a gene letter, the variant digit and a part.
std::string field(char gene, std::size_t variant, const char* part) {
    // The digit counts from 1 while the variant counts from 0: 'd', 0 and "low" give "d1low".
    return gene + std::to_string(variant + 1) + part;
}

// Takes every character of the name, trailing ones included; nothing is trimmed.
std::string fullName(const VariantName& name) {
    return {name.begin(), name.end()};
}

void load(Ui& ui, Program& program) {
    for (const TimedGene& gene : timedGenes) {
        for (std::size_t v = 0; v < 3; ++v) {
            const GeneVariant& variant = (program.params.*gene.pool)[v];
            ui.control(field(gene.letter, v, "name")).setText(fullName(variant.name));
            // The division drops part seconds: at 5 ticks a second, 7 ticks show as 1.
            ui.control(field(gene.letter, v, "low"))
                .setText(std::to_string(variant.low / ticksPerSecond));
            ui.control(field(gene.letter, v, "high"))
                .setText(std::to_string(variant.high / ticksPerSecond));
        }
    }
    for (std::size_t v = 0; v < 3; ++v) {
        // Motility keeps its odds, one chance in so many, in low; high is neither shown nor stored
        // by this form. Odds of 3 show as 33, and odds above 100 show as 0.
        const GeneVariant& variant = program.params.motilityPool[v];
        ui.control(field('m', v, "name")).setText(fullName(variant.name));
        // Odds of 0 come only from a hand-edited file; 0 % lets the range check refuse it.
        const int percent = variant.low == 0 ? 0 : 100 / variant.low;
        ui.control(field('m', v, "per")).setText(std::to_string(percent));
    }
    program.fieldError = 0;
}

// What OK stores for a time field of a variant.
std::int32_t ticksOf(Ui& ui, const std::string& name, std::int16_t loaded) {
    // The loaded ticks go along because the text may not tell them: 7 ticks shown as 1 second
    // would come back from the text alone as 5.
    return storedValue(ui.control(name), loaded, ticksFromSeconds);
}

// A name is shown whole, and a run takes any: only an edited one is checked.
void checkName(Ui& ui, Program& program, const ControlRef& name) {
    if (name.edited()) {
        checkText(ui, program, name);
    }
}

void checkNumberField(Ui& ui, Program& program, const ControlRef& field, std::int16_t loaded) {
    // A box that still stands for its loaded value is passed over; only a newly entered one has to
    // satisfy the two checks.
    if (!keepsLoaded(field, loaded)) {
        checkInteger(ui, program, field);
        checkNumber(ui, program, field);
    }
}

// The pair is compared on the ticks OK would store, so that a kept time counts as it is.
void checkFields(Ui& ui, Program& program) {
    // No refusal ends the pass. The boxes after it are still checked, each refusal emptying its
    // own, and ok() looks at the flag once at the end.
    for (const TimedGene& gene : timedGenes) {
        for (std::size_t v = 0; v < 3; ++v) {
            const GeneVariant& variant = (program.params.*gene.pool)[v];
            const std::string lowName = field(gene.letter, v, "low");
            const std::string highName = field(gene.letter, v, "high");
            const ControlRef low = ui.control(lowName);
            const ControlRef high = ui.control(highName);
            checkName(ui, program, ui.control(field(gene.letter, v, "name")));
            checkNumberField(ui, program, low, variant.low);
            checkNumberField(ui, program, high, variant.high);
            // The ticks are read here, after both number checks, so a box that one of them has
            // just emptied is compared as it now stands. Equal times are refused too: 2 and 2
            // seconds are 10 and 10 ticks, and high must be the greater.
            checkHighLow(ui, program, low, high, ticksOf(ui, lowName, variant.low),
                         ticksOf(ui, highName, variant.high));
        }
    }
    for (std::size_t v = 0; v < 3; ++v) {
        const ControlRef percent = ui.control(field('m', v, "per"));
        checkName(ui, program, ui.control(field('m', v, "name")));
        if (!keepsLoaded(percent, program.params.motilityPool[v].low)) {
            checkInteger(ui, program, percent);
            checkPercent(ui, program, percent);
        }
    }
}

// The checks let through up to 32000 seconds, more than a 16-bit tick count holds.
void checkTickLimit(Ui& ui, Program& program) {
    for (const TimedGene& gene : timedGenes) {
        for (std::size_t v = 0; v < 3; ++v) {
            const GeneVariant& variant = (program.params.*gene.pool)[v];
            for (const auto& [part, loaded] :
                 {std::pair{"low", variant.low}, {"high", variant.high}}) {
                const std::string name = field(gene.letter, v, part);
                // 6553 seconds are 32765 ticks and pass; 6554 are 32770, above the 32767 that 16
                // bits hold, and are refused.
                if (ticksOf(ui, name, loaded) > std::numeric_limits<std::int16_t>::max()) {
                    rejectField(ui, program, ui.control(name), timeLimitMessage);
                }
            }
        }
    }
}

void store(Ui& ui, Parameters& params) {
    for (const TimedGene& gene : timedGenes) {
        for (std::size_t v = 0; v < 3; ++v) {
            GeneVariant& variant = (params.*gene.pool)[v];
            variant.name = makeName(ui.control(field(gene.letter, v, "name")).text());
            // The old value is read as the loaded one before the assignment replaces it, so each
            // field must be stored only once per OK.
            variant.low =
                static_cast<std::int16_t>(ticksOf(ui, field(gene.letter, v, "low"), variant.low));
            variant.high =
                static_cast<std::int16_t>(ticksOf(ui, field(gene.letter, v, "high"), variant.high));
        }
    }
    // The checks passed, so each percentage typed is a whole number from 1 to 100.
    for (std::size_t v = 0; v < 3; ++v) {
        GeneVariant& variant = params.motilityPool[v];
        variant.name = makeName(ui.control(field('m', v, "name")).text());
        // Odds of 34 to 50 all show as 2 %, so the text alone could not give back odds of 40; the
        // loaded odds are passed for that reason.
        variant.low = static_cast<std::int16_t>(
            storedValue(ui.control(field('m', v, "per")), variant.low, oddsOf));
    }
}

void ok(Ui& ui, Program& program) {
    // An accepted field leaves the flag alone, so without this a refusal at one OK would block
    // each later one.
    program.fieldError = 0;
    checkFields(ui, program);
    if (program.fieldError == 1) {
        return;
    }
    // Comes once the boxes have passed their own checks. The narrowing casts in store() rely on
    // this upper limit.
    checkTickLimit(ui, program);
    if (program.fieldError == 1) {
        return;
    }
    // The first change to the parameters: a refused OK, like Cancel, leaves the genes as they
    // were.
    store(ui, program.params);
    ui.unload();
}

}  // namespace

// The load and OK handlers capture the program by reference, so it must outlive the returned
// definition and any copy of its events.
FormDefinition genesForm(Program& program) {
    // Each rule is as long as the label that shows it is wide, 8 for Label7 for example; change
    // the two together.
    const std::string rule4(4, '\xC4');
    const std::string rule8(8, '\xC4');
    const std::string rule9(9, '\xC4');
    const std::string rule20(20, '\xC4');
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Genes", "Genes", 1, 15, 22, 50, 1, 7, 0, false, {}};
    // Tab order runs across a variant before going down: d1name, d1low and d1high have 2, 3 and 4,
    // and d2name follows with 5. OK has 1, Cancel and Help come last, and labels have 0. A renamed
    // text box must still match what field() builds.
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label2", 1, "", 0, 1, 1, 4, 0, 7, 0, "Name"},
        {label, "Label3", 2, "", 0, 27, 1, 9, 0, 7, 0, "Low secs"},
        {label, "Label4", 3, "", 0, 38, 1, 9, 0, 7, 0, "High secs"},
        {label, "Label6", 4, "", 1, 1, 1, 4, 0, 7, 0, rule4},
        {label, "Label7", 5, "", 1, 27, 1, 8, 0, 7, 0, rule8},
        {label, "Label8", 6, "", 1, 38, 1, 9, 0, 7, 0, rule9},
        {label, "Label1", 7, "", 2, 1, 1, 19, 0, 7, 1, "Lifespan gene"},
        {textBox, "d1name", 8, "", 3, 1, 1, 23, 2, 7, 0, ""},
        {textBox, "d2name", 9, "", 4, 1, 1, 23, 5, 7, 0, ""},
        {textBox, "d3name", 10, "", 5, 1, 1, 23, 8, 7, 0, ""},
        {textBox, "d1low", 11, "", 3, 27, 1, 8, 3, 7, 0, ""},
        {textBox, "d2low", 12, "", 4, 27, 1, 8, 6, 7, 0, ""},
        {textBox, "d3low", 13, "", 5, 27, 1, 8, 9, 7, 0, ""},
        {textBox, "d1high", 14, "", 3, 38, 1, 8, 4, 7, 0, ""},
        {textBox, "d2high", 15, "", 4, 38, 1, 8, 7, 7, 0, ""},
        {textBox, "d3high", 16, "", 5, 38, 1, 8, 10, 7, 0, ""},
        {label, "Label5", 17, "", 7, 1, 1, 15, 0, 7, 1, "Breeder gene"},
        {textBox, "b1name", 18, "", 8, 1, 1, 23, 11, 7, 0, ""},
        {textBox, "b2name", 19, "", 9, 1, 1, 23, 14, 7, 0, ""},
        {textBox, "b3name", 20, "", 10, 1, 1, 23, 17, 7, 0, ""},
        {textBox, "b1low", 21, "", 8, 27, 1, 8, 12, 7, 0, ""},
        {textBox, "b2low", 22, "", 9, 27, 1, 8, 15, 7, 0, ""},
        {textBox, "b3low", 23, "", 10, 27, 1, 8, 18, 7, 0, ""},
        {textBox, "b1high", 24, "", 8, 38, 1, 8, 13, 7, 0, ""},
        {textBox, "b2high", 25, "", 9, 38, 1, 8, 16, 7, 0, ""},
        {textBox, "b3high", 26, "", 10, 38, 1, 8, 19, 7, 0, ""},
        {label, "Label10", 27, "", 12, 27, 1, 20, 0, 7, 0, "Move probability (%)"},
        {label, "Label12", 28, "", 13, 27, 1, 20, 0, 7, 0, rule20},
        {label, "Label13", 29, "", 13, 1, 1, 15, 0, 7, 1, "Motility gene"},
        {textBox, "m1name", 30, "", 14, 1, 1, 23, 20, 7, 0, ""},
        {textBox, "m2name", 31, "", 15, 1, 1, 23, 22, 7, 0, ""},
        {textBox, "m3name", 32, "", 16, 1, 1, 23, 24, 7, 0, ""},
        {textBox, "m1per", 33, "", 14, 27, 1, 6, 21, 7, 0, ""},
        {textBox, "m2per", 34, "", 15, 27, 1, 6, 23, 7, 0, ""},
        {textBox, "m3per", 35, "", 16, 27, 1, 6, 25, 7, 0, ""},
        {button, "genesok", 36, "", 17, 3, 3, 12, 1, 7, 0, "OK", defaultButton},
        {button, "genescancel", 37, "", 17, 18, 3, 12, 26, 7, 0, "Cancel", cancelButton},
        {button, "help", 38, "", 17, 33, 3, 12, 27, 7, 0, "Help"},
    };
    // Handlers are tied to the form and its buttons by name, so these strings must match the
    // table's.
    std::vector<Binding> events = {
        {"Genes", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"genesok", Trigger::click, [&program](Ui& ui) { ok(ui, program); }},
        {"genescancel", Trigger::click, [](Ui& ui) { ui.unload(); }},
        {"help", Trigger::click,
         [](Ui& ui) { ui.messageBox(helpText, "Defining gene parameters"); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
