/*
 * Turns the state and colony that the last run left into the texts of the analysis form. A census
 * of the colony gives counts, geneShares turns them into percentages of the living, and
 * resultCaptions pairs each text with the label it belongs to; the form's load step only copies
 * those pairs into the controls. The computing functions change nothing in Program. Closing with
 * OK does: it puts the seed's position and genome back into colony entry 1, so the figures have to
 * be taken before that.
 */
#include "ui/forms/result.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/colony.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

// Percent per living bacterium: 24 alive give about 4.1667. Zero avoids a division by zero and
// also tells the callers that nobody is alive, as a positive count never gives it.
float scaleFactor(int alive) {
    return alive > 0 ? 100.0f / static_cast<float>(alive) : 0.0f;
}

// Halves go to the even neighbour, whatever rounding mode the floating-point unit is in.
int nearestEven(float x) {
    // For 37.5, down is 37 and the rest 0.5; 37 is odd, so the result is 38. For 62.5 the even 62
    // stays.
    const float down = std::floor(x);
    int n = static_cast<int>(down);
    const float rest = x - down;
    if (rest > 0.5f || (rest == 0.5f && n % 2 != 0)) {
        ++n;
    }
    return n;
}

// The product stays single precision: in double, 9 x (100 / 24) falls just short of 37.5 and
// would round down.
int share(int count, float factor) {
    // In single precision that product is exactly 37.5, which nearestEven takes to 38.
    return nearestEven(static_cast<float>(count) * factor);
}

// The third share is what the first two leave, so the three add up to 100 whatever the rounding;
// counts[2] is not read. Counts of 9, 9 and 6 among 24 give 38, 38 and 24, although 6 of 24 is 25
// %.
std::array<int, 3> variantShares(const std::array<int, 3>& counts, float factor) {
    const int first = share(counts[0], factor);
    const int second = share(counts[1], factor);
    return {first, second, factor == 0.0f ? 0 : 100 - first - second};
}

std::string digits(int value) {
    return std::to_string(value);
}

// With nothing alive a share is of nobody, not 0 %.
std::string shareText(int alive, int percent) {
    return alive > 0 ? digits(percent) + "%" : "none";
}

// Labels, pool and shares are matched by the same index, so the three have to be in the same
// variant order. The name is copied from its begin to its end, with no search for a terminator.
void addVariantLines(std::vector<Caption>& out, const std::array<const char*, 3>& labels,
                     const GenePool& pool, const std::array<int, 3>& shares, int alive) {
    for (std::size_t v = 0; v < 3; ++v) {
        const VariantName& name = pool[v].name;
        out.push_back({labels[v],
                       std::string(name.begin(), name.end()) + ": " + shareText(alive, shares[v])});
    }
}

// Used both for the label in the form's table and for the cut in regimenLine, so the two cannot
// drift apart.
constexpr int regimenLineWidth = 61;  // Label18's width

// A tick as the status line showed it: its whole simulated seconds.
std::string withSeconds(std::int32_t tick) {
    // Integer division drops part seconds, so the last tick before a full second still shows the
    // second before it.
    return std::to_string(tick) + " (" + std::to_string(tick / ticksPerSecond) + " s)";
}

}  // namespace

std::string seedLine(const RunState& run) {
    return "Seed: " + std::to_string(run.seed);
}

std::string endName(const std::optional<RunEnding>& ending) {
    if (!ending) {
        return {};
    }
    // atUntil matters only for an Esc ending; the other endings ignore it.
    switch (ending->end) {
        case RunEnd::esc:
            return ending->atUntil ? "--until" : "Esc";
        case RunEnd::birthsLimit:
            return "births limit";
        case RunEnd::lastTick:
            return "last tick";
        case RunEnd::extinct:
            return "extinction";
    }
    return {};
}

// The ending decides whether there is a line at all, and run supplies only the tick. A counter of
// lastTick + 1 is shown as lastTick.
std::string endLine(const RunState& run, const std::optional<RunEnding>& ending) {
    if (!ending) {
        return {};
    }
    // A run that went the whole way leaves its counter one past the last tick it ran.
    return "Ended at tick " + withSeconds(std::min(run.tick, lastTick));
}

std::string regimenLine(const RunState& run) {
    if (run.regimenStarts.empty()) {
        return {};
    }
    std::string line = run.regimenStarts.size() == 1 ? "Regimen at tick " : "Regimen at ticks ";
    for (std::size_t i = 0; i < run.regimenStarts.size(); ++i) {
        const std::string start = (i == 0 ? "" : ", ") + withSeconds(run.regimenStarts[i]);
        // The 5 is the length of ", ...", kept free after each start but the last. A start that is
        // accepted with more to come leaves at most 56 characters, so the mark still fits in 61;
        // the last start may fill the line. The first start always fits: 17 characters of heading
        // and 25 for a ten-digit tick with its seconds make 42.
        const bool last = i + 1 == run.regimenStarts.size();
        // A long list keeps what fits and says that there is more.
        if (line.size() + start.size() + (last ? 0 : 5) >
            static_cast<std::size_t>(regimenLineWidth)) {
            return line + ", ...";
        }
        line += start;
    }
    return line;
}

// Alive has to be the number living in the colony that was counted, as it is the base of each
// share. The share without resistance is the complement, not rounded by itself: 5 resistant of 8
// is 62.5, shown as 62 and 38.
GeneShares geneShares(int alive, const Census& counts) {
    const float factor = scaleFactor(alive);
    GeneShares out;
    out.lifespan = variantShares(counts.lifespan, factor);
    out.breeder = variantShares(counts.breeder, factor);
    out.motility = variantShares(counts.motility, factor);
    out.resistant = share(counts.resistant, factor);
    out.notResistant = factor == 0.0f ? 0 : 100 - out.resistant;
    return out;
}

// The control names here have to exist in resultForm's table. Labels 3, 4 and 20 are missing on
// purpose, being fixed headings.
std::vector<Caption> resultCaptions(const Program& program) {
    const RunState& run = program.state;
    std::vector<Caption> out{{"Label16", digits(run.births)},
                             {"Label17", digits(run.alive)},
                             {"Label18", regimenLine(run)},
                             {"Label19", seedLine(run)},
                             {"Label21", endName(program.lastEnd)},
                             {"Label22", endLine(run, program.lastEnd)},
                             {"Label23", "Doses given: " + digits(run.dosesGiven)}};
    const Census counts = census(program.colony, run.births);
    out.push_back({"Label1", "Natural : " + digits(counts.naturalDeaths)});
    out.push_back({"Label2", "A/biotic: " + digits(counts.antibioticDeaths)});
    const GeneShares shares = geneShares(run.alive, counts);
    const Parameters& p = program.params;
    // The variant names come from the current parameters, while the shares come from the colony.
    addVariantLines(out, {"Label5", "Label6", "Label7"}, p.lifespanPool, shares.lifespan,
                    run.alive);
    addVariantLines(out, {"Label8", "Label9", "Label10"}, p.breederPool, shares.breeder, run.alive);
    addVariantLines(out, {"Label11", "Label12", "Label13"}, p.motilityPool, shares.motility,
                    run.alive);
    out.push_back({"Label14", "Yes: " + shareText(run.alive, shares.resistant)});
    out.push_back({"Label15", "No : " + shareText(run.alive, shares.notResistant)});
    return out;
}

FormDefinition resultForm(Program& program) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Result", "Analysis", 2, 6, 20, 66, 1, 7, 0, false, {}};
    // Captions such as "Label5" are placeholders that the load step overwrites. Command1 is both
    // default and cancel button, so Enter and Esc alike go through the handler that restores the
    // seed.
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {frame, "Frame1", 1, "", 1, 33, 4, 30, 0, 7, 0, "Dead"},
        {label, "Label1", 2, "Frame1", 0, 0, 1, 27, 0, 7, 0, "Natural :"},
        {label, "Label2", 3, "Frame1", 1, 0, 1, 27, 0, 7, 0, "A/biotic:"},
        {label, "Label3", 4, "", 2, 2, 1, 16, 0, 7, 0, "Total births:"},
        {label, "Label4", 5, "", 3, 2, 1, 16, 0, 7, 0, "Total living:"},
        {frame, "Frame2", 6, "", 5, 1, 5, 30, 0, 7, 0, "Lifespan gene"},
        {label, "Label5", 7, "Frame2", 0, 0, 1, 27, 0, 7, 0, "Label5"},
        {label, "Label6", 8, "Frame2", 1, 0, 1, 27, 0, 7, 0, "Label6"},
        {label, "Label7", 9, "Frame2", 2, 0, 1, 27, 0, 7, 0, "Label7"},
        {frame, "Frame3", 10, "", 5, 33, 5, 30, 0, 7, 0, "Breeder gene"},
        {label, "Label8", 11, "Frame3", 0, 0, 1, 27, 0, 7, 0, "Label8"},
        {label, "Label9", 12, "Frame3", 1, 0, 1, 27, 0, 7, 0, "Label9"},
        {label, "Label10", 13, "Frame3", 2, 0, 1, 27, 0, 7, 0, "Label10"},
        {frame, "Frame4", 14, "", 10, 1, 5, 30, 0, 7, 0, "Motility gene"},
        {label, "Label11", 15, "Frame4", 0, 0, 1, 27, 0, 7, 0, "Label11"},
        {label, "Label12", 16, "Frame4", 1, 0, 1, 27, 0, 7, 0, "Label12"},
        {label, "Label13", 17, "Frame4", 2, 0, 1, 27, 0, 7, 0, "Label13"},
        {frame, "Frame5", 18, "", 11, 33, 4, 30, 0, 7, 0, "Resistance gene"},
        {label, "Label14", 19, "Frame5", 0, 0, 1, 27, 0, 7, 0, "Label14"},
        {label, "Label15", 20, "Frame5", 1, 0, 1, 27, 0, 7, 0, "Label15"},
        {label, "Label16", 21, "", 2, 16, 1, 15, 0, 7, 0, ""},
        {button, "Command1", 22, "", 15, 24, 3, 16, 1, 7, 0, "OK", defaultButton | cancelButton},
        {label, "Label17", 23, "", 3, 16, 1, 15, 0, 7, 0, ""},
        {label, "Label18", 24, "", 0, 2, 1, regimenLineWidth, 0, 7, 0, ""},
        {label, "Label19", 26, "", 1, 2, 1, 31, 0, 7, 0, ""},
        {button, "Command2", 25, "", 15, 42, 3, 16, 2, 7, 0, "&Chart"},
        {label, "Label20", 27, "", 4, 2, 1, 14, 0, 7, 0, "Ended by:"},
        {label, "Label21", 28, "", 4, 16, 1, 15, 0, 7, 0, ""},
        {label, "Label22", 29, "", 10, 33, 1, 30, 0, 7, 0, ""},
        {label, "Label23", 30, "", 16, 2, 1, 21, 0, 7, 0, ""},
    };
    std::vector<Binding> events = {
        {"Result", Trigger::load,
         [&program](Ui& ui) {
             for (const Caption& caption : resultCaptions(program)) {
                 ui.control(caption.control).setText(caption.text);
             }
         }},
        {"Command1", Trigger::click,
         [&program](Ui& ui) {
             ui.unload();
             // Only position and genome are copied; the other members of entry 1 stay as the run
             // left them. The Repeat runs dialog takes entry 1 as its seed bacterium, so without
             // this it would start from what became of that bacterium in the last run.
             Bacterium& first = program.colony[1];
             const Bacterium& seed = program.colony[seedSlot];
             first.position = seed.position;
             first.genome = seed.genome;
         }},
        {"Command2", Trigger::click, [](Ui& ui) { ui.show("Chart", ShowMode::modal); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
