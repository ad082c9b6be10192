#include "ui/forms/summary.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sim/run_figures.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

// Shared by headings and rows, so that their columns line up; the longest name, "  antibiotic
// deaths", takes 19.
constexpr int nameWidth = 20;

// Never cuts: a text wider than the column stays whole and pushes the rest of its line to the
// right.
std::string padRight(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// The widths are compared before they are subtracted: the difference is unsigned and would wrap to
// a huge count for a text wider than its column.
std::string padLeft(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// A measure renamed in the figures but not here is the program's fault, not a figure to guess.
const Figure& named(const std::vector<Figure>& figures, std::string_view measure) {
    // The result refers into the vector, which must outlive its use.
    for (const Figure& f : figures) {
        if (f.measure == measure) {
            return f;
        }
    }
    throw std::logic_error("the summary names a measure the figures lack: " + std::string(measure));
}

// In whole percents, or as many decimals as keep the share off 0 and 100 % when it is not
// that; its interval's ends with at least as many.
std::string shareLine(const char* name, const Figure& f) {
    const std::string value = shareNumber(*f.value, 100, 0);
    const auto percent = [&](double end) {
        return shareNumber(end, 100, decimalsIn(value)) + " %";
    };
    std::string line = padRight(name, nameWidth) + padLeft(value + " %", 6);
    if (f.interval) {
        line += padLeft(percent(f.interval->low), 10) + " - " + percent(f.interval->high);
    }
    return line;
}

// A mean of shares in as many digits as a count of its size, never reading 0 or 1 falsely.
std::string meanNumber(const Figure& mean, double value) {
    return mean.ofShares ? shareNumber(value, 1, 2) : shortNumber(value);
}

// A cut end is the bound itself: 0, or 1 for a share.
std::string endNumber(const Figure& mean, double end, bool cut) {
    return cut ? std::string(end == 0 ? "0" : "1") + " (cut)" : meanNumber(mean, end);
}

std::string meanLine(const char* name, const Figure& mean, const Figure& sd) {
    std::string line = padRight(name, nameWidth);
    if (!mean.value) {
        return line + padLeft("-", 10);
    }
    line += padLeft(meanNumber(mean, *mean.value), 10);
    line += padLeft(sd.value ? shortNumber(*sd.value) : "-", 10);
    if (const auto& i = mean.interval) {
        line += padLeft(endNumber(mean, i->low, i->lowCut), 12) + " - " +
                endNumber(mean, i->high, i->highCut);
    }
    return line;
}

void load(Ui& ui, const Program& program) {
    // With no repeated runs both labels keep the empty captions of the table.
    if (!program.repeated) {
        return;
    }
    const RepeatedRuns& repeated = *program.repeated;
    ui.control("Label1").setText(summaryHeadline(repeated));
    ui.control("Label2").setText(summaryFigures(repeated));
}

}  // namespace

std::string summaryHeadline(const RepeatedRuns& repeated) {
    const std::string base = "base seed " + std::to_string(repeated.baseSeed);
    const std::string ended = std::to_string(repeated.runs.size());
    const std::string single = repeated.runs.size() == 1 ? " One run: no interval." : "";
    if (!repeated.stopped) {
        return ended + " runs, " + base + "." + single;
    }
    // Stopped after 7 of 100 runs with base seed 5, it reads "Stopped with <ESC> after 7 of 100
    // runs, base seed 5: the figures are of runs 1 to 7."
    return "Stopped with <ESC> after " + ended + " of " + std::to_string(repeated.asked) +
           " runs, " + base + ": the figures are of " +
           (ended == "1" ? "run 1" : "runs 1 to " + ended) + "." + single;
}

std::string summaryFigures(const RepeatedRuns& repeated) {
    TQuantiles t;
    const std::vector<Figure> f = pointFigures(tallyOf(repeated), t);
    std::vector<std::string> lines;
    lines.push_back(padRight("Runs that ended", nameWidth) + " share   95 % interval");
    // The label shown, then the measure looked up; a measure that the figures lack throws when the
    // form loads.
    const std::pair<const char*, const char*> shares[] = {
        {"  extinct", "share_extinct"},
        {"  at 20,000 births", "share_births_limit"},
        {"  at the last tick", "share_last_tick"},
        {"  with <ESC>", "share_esc"},
        {"Resistant majority", "share_resistant_majority"},
    };
    for (const auto& [name, measure] : shares) {
        lines.push_back(shareLine(name, named(f, measure)));
    }
    lines.push_back(padRight("At the end", nameWidth) +
                    "      mean        sd   95 % interval of the mean");
    const std::pair<const char*, const char*> means[] = {
        {"  tick", "tick"},
        {"  births", "births"},
        {"  alive", "alive"},
        {"  resistant share", "resistant_share"},
        {"  natural deaths", "natural_deaths"},
        {"  antibiotic deaths", "antibiotic_deaths"},
        {"  doses", "doses"},
    };
    // Each name is looked up twice: "births" gives "mean_births" and "sd_births".
    for (const auto& [name, measure] : means) {
        const std::string m = measure;
        lines.push_back(meanLine(name, named(f, "mean_" + m), named(f, "sd_" + m)));
    }
    const Figure& median = named(f, "median_extinction_tick");
    lines.push_back("Median extinction tick: " +
                    (median.value ? shortNumber(*median.value) : "no run died out"));
    std::string text;
    // The table comes to 15 lines, the height of Label2, so a further line needs a taller label;
    // two rows are free above the buttons.
    for (const std::string& line : lines) {
        text += line + '\r';
    }
    return text;
}

// The load binding keeps a reference to the program, which must outlive the form.
FormDefinition summaryForm(Program& program) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    // 24 rows, so that it shows whole on a terminal of 80 x 24.
    FormTable table{"Summary", "Repeated runs", 0, 0, 24, 80, 1, 7, 0, false, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 0, 1, 2, 76, 0, 7, 1, ""},
        {label, "Label2", 2, "", 2, 1, 15, 76, 0, 7, 0, ""},
        {button, "Command1", 3, "", 19, 12, 3, 14, 1, 7, 0, "OK", defaultButton | cancelButton},
        {button, "Command2", 4, "", 19, 30, 3, 14, 2, 7, 0, "&Runs..."},
        {button, "Command3", 5, "", 19, 48, 3, 18, 3, 7, 0, "&Spread chart"},
    };
    std::vector<Binding> events = {
        {"Summary", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"Command2", Trigger::click, [](Ui& ui) { ui.show("Runs", ShowMode::modal); }},
        {"Command3", Trigger::click, [](Ui& ui) { ui.show("Spread", ShowMode::modal); }},
        {"Command1", Trigger::click, [](Ui& ui) { ui.unload(); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
