/*
 * Builds the headers and rows of the sweep's CSV files as text added to the end of a string. A
 * field brings its own separator, chosen by what the string already ends with, so callers append
 * fields in column order and close the row with a line end. Headers and rows come from separate
 * functions, so their column orders have to change together.
 */
#include "experiment/tidy_csv.hpp"

#include <charconv>

#include "model/colony.hpp"

namespace selva {

namespace {

// A row starts in an empty string or just after a line end, which lets one string hold many rows.
// A row's first field must not be empty text, or the second would get no comma.
void separate(std::string& row) {
    if (!row.empty() && row.back() != '\n') {
        row += ',';
    }
}

}  // namespace

std::string countColumns() {
    std::string columns;
    for (const char* gene : {"lifespan", "breeder", "motility"}) {
        for (int v = 1; v <= 3; ++v) {
            separate(columns);
            columns += std::string(gene) + "_" + std::to_string(v);
        }
    }
    return columns + ",not_resistant,resistant,conjugating";
}

// A quote inside the text is doubled: a"b becomes "a""b".
void appendField(std::string& row, std::string_view text) {
    separate(row);
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += text;
        return;
    }
    row += '"';
    for (char c : text) {
        row += c;
        if (c == '"') {
            row += '"';
        }
    }
    row += '"';
}

void appendNumber(std::string& row, std::int64_t value) {
    separate(row);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    row.append(digits, end);
}

// The order is that of countColumns; a change to one needs the same change in the other.
void appendCounts(std::string& row, const Census& counts) {
    for (const auto* group : {&counts.lifespan, &counts.breeder, &counts.motility}) {
        for (int count : *group) {
            appendNumber(row, count);
        }
    }
    appendNumber(row, counts.normal);
    appendNumber(row, counts.resistant);
    appendNumber(row, counts.conjugating);
}

std::string runsHeader(const std::vector<std::string>& variedNames, bool labelled) {
    std::string header = labelled ? "run,point,replicate,seed,label" : "run,point,replicate,seed";
    for (const std::string& name : variedNames) {
        appendField(header, name);
    }
    return header + ",end,tick,births,alive,natural_deaths,antibiotic_deaths,doses,level," +
           countColumns() + ",resistant_share,resistant_majority_tick\n";
}

// The commas are written directly because either field may be empty and must still keep its place.
// With 3 resistant of 4 alive the share is 0.75; with none alive the division is skipped.
void appendOutcomes(std::string& row, const RunState& state, const Census& counts,
                    std::optional<std::int32_t> majorityTick) {
    row += ',';
    if (state.alive > 0) {
        char digits[32];
        const double share = static_cast<double>(counts.resistant) / state.alive;
        const auto end = std::to_chars(digits, digits + sizeof digits, share).ptr;
        row.append(digits, end);
    }
    row += ',';
    if (majorityTick) {
        row += std::to_string(*majorityTick);
    }
}

// With a label and two varied values this is 4 + 1 + 2 + 1 = 8: the label is field 4, the values 5
// and 6, end 7.
std::size_t runsTickField(std::size_t variedCount, bool labelled) {
    return 4 + (labelled ? 1 : 0) + variedCount + 1;
}

std::string seriesHeader(const std::vector<std::string>& parameterNames) {
    std::string header =
        "run,tick,seconds,alive,natural_deaths,antibiotic_deaths,level," + countColumns();
    for (const std::string& name : parameterNames) {
        appendField(header, name);
    }
    return header + "\n";
}

std::string variantsTable(const Parameters& p, const NameText& nameText) {
    std::string table = "column,gene,variant,name\n";
    const std::pair<const char*, const GenePool*> genes[] = {
        {"lifespan", &p.lifespanPool}, {"breeder", &p.breederPool}, {"motility", &p.motilityPool}};
    for (const auto& [gene, pool] : genes) {
        for (int v = 1; v <= 3; ++v) {
            // Spelled as in countColumns, so that a name here matches its column there.
            appendField(table, std::string(gene) + "_" + std::to_string(v));
            appendField(table, gene);
            appendNumber(table, v);
            appendField(table, nameText(trimmedName(variantOf(*pool, v).name)));
            table += '\n';
        }
    }
    return table;
}

void appendSeriesRow(std::string& rows, std::int64_t run, const RunState& s, const Census& counts,
                     const std::vector<std::string>& parameterValues) {
    appendNumber(rows, run);
    appendNumber(rows, s.tick);
    // Seconds as an exact decimal: a tick is a whole number of tenths of a second.
    static_assert(10 % ticksPerSecond == 0);
    appendNumber(rows, s.tick / ticksPerSecond);
    if (s.tick % ticksPerSecond != 0) {
        rows += '.';
        // At 5 ticks a second, tick 7 would give 7 / 5 = 1 and a remainder of 2, each worth 2
        // tenths: 1.4.
        rows += static_cast<char>('0' + s.tick % ticksPerSecond * (10 / ticksPerSecond));
    }
    appendNumber(rows, s.alive);
    appendNumber(rows, counts.naturalDeaths);
    appendNumber(rows, counts.antibioticDeaths);
    appendNumber(rows, s.antibioticLevel);
    appendCounts(rows, counts);
    for (const std::string& value : parameterValues) {
        appendField(rows, value);
    }
    rows += '\n';
}

}  // namespace selva
