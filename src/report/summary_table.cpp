/*
 * Turns a sweep's tally into plain text for a terminal. summaryTable builds rows of strings from
 * the figures of each point, with the headings as the first row. The cell functions format one
 * figure each, and aligned pads the rows only once all are known, as a column is as wide as its
 * widest cell. One TQuantiles goes through every figure call and on to the takeover table. Figures
 * are looked up by measure name, so the names used here must match those the figure functions
 * give.
 */
#include "report/summary_table.hpp"

#include <algorithm>
#include <cmath>

#include "report/sweep_summary.hpp"

namespace selva {

namespace {

using Row = std::vector<std::string>;

// The measure must be among the figures, as the search result is dereferenced as it is. The
// reference points into the vector, so callers keep that in a local while they format.
const Figure& named(const std::vector<Figure>& figures, const std::string& measure) {
    return *std::find_if(figures.begin(), figures.end(),
                         [&](const Figure& f) { return f.measure == measure; });
}

// In whole percents, or as many decimals as keep the share off 0 and 100 when it is not that;
// its interval's ends with at least as many.
std::string shareCell(const Figure& f) {
    std::string cell = shareNumber(*f.value, 100, 0);
    // The share's own text sets the least precision of the ends: one shown as 99.6 has one
    // decimal, so both ends get at least one.
    const int decimals = decimalsIn(cell);
    if (f.interval) {
        cell += " [" + shareNumber(f.interval->low, 100, decimals) + "-" +
                shareNumber(f.interval->high, 100, decimals) + "]";
    }
    return cell;
}

std::string meanCell(const Figure& f) {
    if (!f.value) {
        return "-";
    }
    std::string cell = shortNumber(*f.value);
    // Counts only: no end but the low is ever cut.
    if (const auto& i = f.interval; i && i->lowCut) {
        // Cutting the low end leaves the interval lopsided, so both ends are shown: a mean of 2
        // with a high end of 6.5 gives "2 [0-6.5] (cut)". An uncut 4 to 8 around 6 gives "6 +-2".
        cell += " [0-" + shortNumber(i->high) + "] (cut)";
    } else if (i) {
        // A t interval is symmetric: its half width says it in fewer columns.
        cell += " +-" + shortNumber((i->high - i->low) / 2);
    }
    return cell;
}

std::string tickEnd(double tick) {
    return std::isinf(tick) ? "not reached" : shortNumber(tick);
}

// Value and interval are tested apart, as a median that is not reached can still have a finite low
// end: "not reached [120-not reached]".
std::string medianCell(const Figure& f) {
    std::string cell = f.value ? shortNumber(*f.value) : "not reached";
    if (const auto& i = f.interval) {
        cell += " [" + tickEnd(i->low) + "-" + tickEnd(i->high) + "]";
    }
    return cell;
}

// Columns two spaces apart; the varied values to the left, the figures right-aligned.
std::string aligned(const std::vector<Row>& rows, std::size_t leftColumns) {
    // The first row sets the number of columns, so there must be one, and no later row may be
    // longer.
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    std::string text;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string pad(widths[c] - row[c].size(), ' ');
            line += c == 0 ? "" : "  ";
            line += c < leftColumns ? row[c] + pad : pad + row[c];
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        text += line + '\n';
    }
    return text;
}

// A second table, as the first has no room: per point, the runs ever taken over and when.
std::string takeoverTable(const SweepTally& tally, TQuantiles& t) {
    std::vector<Row> rows{{"point", "ever taken over %", "takeover tick"}};
    for (const auto& [point, p] : tally.points) {
        // The takeover measures are looked up in reportFigures, which is given the tally as well
        // as the point; summaryTable asks for this table only when tally.takeover is set.
        const std::vector<Figure> figures = reportFigures(tally, p, t);
        rows.push_back({std::to_string(point),
                        shareCell(named(figures, "share_ever_resistant_majority")),
                        medianCell(named(figures, "median_takeover_tick"))});
    }
    return aligned(rows, 1) +
           "ever taken over %: share of runs with resistant more than half the living at the end\n"
           "  of any tick [95 % Wilson interval]\n"
           "takeover tick: the first such tick's median (Kaplan-Meier, a run never taken over\n"
           "  censored at its final tick) [95 % Brookmeyer-Crowley interval, log-log]\n";
}

}  // namespace

std::string summaryTable(const SweepTally& tally) {
    std::string text =
        std::to_string(tally.runsFound) + " of " + std::to_string(tally.runsPlanned) + " runs";
    if (tally.runsFound < tally.runsPlanned) {
        text += " (the sweep is unfinished or still running: the figures are of these runs)";
    }
    text += "\n";
    if (tally.points.empty()) {
        return text;
    }
    Row header{"point"};
    header.insert(header.end(), tally.keyNames.begin(), tally.keyNames.end());
    // These headings must stay in the order in which the loop below pushes its cells.
    for (const char* name : {"runs", "extinct %", "res. majority %", "alive", "end tick"}) {
        header.emplace_back(name);
    }
    std::vector<Row> rows{header};
    bool single = false;
    TQuantiles t;
    for (const auto& [point, p] : tally.points) {
        const std::vector<Figure> figures = pointFigures(p, t);
        Row row{std::to_string(point)};
        row.insert(row.end(), p.values.begin(), p.values.end());
        // The star refers to the note under the table, which is added when at least one point has
        // a single run.
        row.push_back(std::to_string(p.runs) + (p.runs == 1 ? "*" : ""));
        single = single || p.runs == 1;
        row.push_back(shareCell(named(figures, "share_extinct")));
        row.push_back(shareCell(named(figures, "share_resistant_majority")));
        row.push_back(meanCell(named(figures, "mean_alive")));
        row.push_back(meanCell(named(figures, "mean_tick")));
        rows.push_back(std::move(row));
    }
    // The point number and the varied values go left: with two varied parameters, the first three
    // columns.
    text += aligned(rows, 1 + tally.keyNames.size());
    if (single) {
        text += "* one run: no interval\n";
    }
    text +=
        "extinct %, res. majority % (resistant more than half the living at the end):\n"
        "  share of runs [95 % Wilson interval]\n"
        "alive, end tick: mean +- half the 95 % Student-t interval, or [low-high] (cut)\n"
        "  where it is cut at 0, as no count can be less\n";
    if (tally.takeover) {
        text += takeoverTable(tally, t);
    }
    return text;
}

}  // namespace selva
