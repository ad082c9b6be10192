/*
 * Builds the report of a sweep as one self-contained HTML page: a summary table, empty places for
 * the charts, the experiment file with the command that runs it again, and the figures as JSON
 * ahead of the scripts. spillPage lays out the whole page in order and passes it on in pieces
 * through a callback; reportPage gathers the pieces in a string, and writeReportPage writes them
 * to a file. readSweepSource supplies what the tally does not hold. Text taken from the sweep is
 * escaped for the place it goes to, be it HTML or JSON.
 */
#include "report/report_page.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "experiment/experiment_file.hpp"
#include "experiment/sweep_directory.hpp"
#include "experiment/sweep_error.hpp"
#include "io/replacing_file.hpp"
#include "report/html_text.hpp"
#include "report/sweep_plots.hpp"
#include "report/sweep_summary.hpp"

namespace selva {

namespace fs = std::filesystem;

SweepSource readSweepSource(const std::string& dir) {
    const std::optional<SweepRecord> record = readSweepRecord(dir);
    if (!record) {
        throw SweepError(dir + " holds no sweep (no experiment.toml)");
    }
    // Parsed just to learn whether the file itself sets a seed and names a parameter file; the
    // report shows the recorded text as it stands.
    const Experiment experiment =
        parseExperiment(record->experiment, (fs::path(dir) / "experiment.toml").string());
    // Filled by position, so the order must follow SweepSource's members. The last two are both
    // bools, and swapping them would still compile.
    return {dir,          record->experiment,          record->version,
            record->seed, experiment.seed.has_value(), experiment.params.has_value()};
}

namespace {

// A word as a POSIX shell reads it back.
std::string shellWord(const std::string& word) {
    // An empty word has to be quoted too, or it would vanish from the command line.
    if (!word.empty() &&
        word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                               "0123456789._-+/=,:@%") == std::string::npos) {
        return word;
    }
    // Within single quotes a shell takes each character literally except the quote itself, which
    // has to be put outside them: the quotes close, an escaped quote follows, and they open again.
    // So it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

Reproduction reproduction(const SweepSource& source) {
    // Named by its own name, also when the report was asked for "." or "sub/..".
    std::error_code unknown;
    // With an error_code, a failure gives an empty path instead of an exception, and the name then
    // falls back to sweep.out below.
    fs::path dir = fs::absolute(source.dir, unknown).lexically_normal();
    // "/w/x/sub/.." normalises to "/w/x/", which ends in a slash and has no filename; its parent
    // path "/w/x" gives the name x.
    if (!dir.has_filename()) {
        dir = dir.parent_path();
    }
    std::string name = dir.filename().string();
    // The root directory, for one, still has no name here, and --out needs one.
    if (name.empty() || name == "." || name == "..") {
        name = "sweep.out";
    }
    Reproduction r{"selvagorium sweep experiment.toml --out " + shellWord(name), {}};
    r.needs.push_back("the experiment file above, saved as experiment.toml in a directory where " +
                      name +
                      " does not exist yet; the runs are the same for any --jobs or --shard");
    if (source.params) {
        r.needs.push_back("its base parameter file where its params line says: " +
                          (fs::path(source.dir) / "params.dat").string() + " is a copy of it");
    }
    // The file alone would not bring the same runs back, as the clock would choose the seed again.
    if (!source.seedInFile) {
        r.needs.push_back("seed = " + std::to_string(source.seed) +
                          " in its [run] table: the clock gave this sweep its seed");
    }
    r.needs.push_back("selvagorium " + source.version + ", which ran this sweep");
    return r;
}

namespace {

// Hands on the page so far and empties it: a page is written a point at a time, so that a
// sweep of many points is never held whole.
using Spill = std::function<void(std::string& page)>;

// The measures, as the first point's figures name them.
std::vector<Figure> measuresOf(const SweepTally& tally, TQuantiles& t) {
    // The table's headings and the JSON's measure names come from here, while the values are
    // matched to them by position. This relies on reportFigures giving the same measures in the
    // same order for each point of a tally. A sweep without points has no measures.
    return tally.points.empty() ? std::vector<Figure>{}
                                : reportFigures(tally, tally.points.begin()->second, t);
}

// A number of a figure as the table shows it: few digits, the whole number up from 1000, and a
// share never reading 0 or 1 unless it is.
std::string shown(const Figure& figure, double value) {
    char text[32];
    // 1234.56 is shown as 1235, and 0.123456 as 0.1235.
    std::snprintf(text, sizeof text, std::fabs(value) >= 1000 ? "%.0f" : "%.4g", value);
    // The text is read back to see whether rounding has changed what it claims. A share of 0.99996
    // prints as 1, and since the value itself is not 1, shareNumber writes it instead. Measures
    // that are not shares keep the rounded text.
    const double read = std::strtod(text, nullptr);
    if (figure.ofShares && ((read == 0) != (value == 0) || (read == 1) != (value == 1))) {
        return shareNumber(value, 1, 4);
    }
    return text;
}

std::string shownEnd(const Figure& figure, double end, bool cut) {
    // Tested first, since an infinite end would otherwise be printed as a number.
    if (std::isinf(end)) {
        return "not reached";
    }
    return shown(figure, end) + (cut ? " (cut)" : "");
}

void appendCell(std::string& page, const Figure& figure) {
    page += "<td>";
    // There are three cases: a figure with neither a value nor the mark notReached is a dash
    // without an interval; one marked notReached says so; any other shows its number. The last two
    // may both carry an interval, so a median that was not reached can still show the low end of
    // its interval.
    if (!figure.value && !figure.notReached) {
        page += "&ndash;";
    } else {
        page += figure.value ? shown(figure, *figure.value) : "not reached";
        if (const auto& i = figure.interval) {
            page += " <span class=\"interval\">[" + shownEnd(figure, i->low, i->lowCut) + ", " +
                    shownEnd(figure, i->high, i->highCut) + "]</span>";
        }
    }
    page += "</td>";
}

// Headings and cells are matched by position: point, key columns, runs, then measures. A column
// added to the heading needs its cell at the same place in the row loop.
void appendTable(std::string& page, const SweepTally& tally, TQuantiles& t, const Spill& spill) {
    page += "<div class=\"table\"><table id=\"summary\"><thead><tr><th>point</th>";
    for (const std::string& name : tally.keyNames) {
        page += "<th>";
        appendHtmlText(page, name);
        page += "</th>";
    }
    page += "<th>runs</th>";
    for (const Figure& figure : measuresOf(tally, t)) {
        page += "<th>" + figure.measure + "</th>";
    }
    page += "</tr></thead><tbody>\n";
    for (const auto& [point, p] : tally.points) {
        page += "<tr><td>" + std::to_string(point) + "</td>";
        for (const std::string& value : p.values) {
            page += "<td>";
            appendHtmlText(page, value);
            page += "</td>";
        }
        page += "<td>" + std::to_string(p.runs) + "</td>";
        for (const Figure& figure : reportFigures(tally, p, t)) {
            appendCell(page, figure);
        }
        page += "</tr>\n";
        // The first call also hands on the page's head and all the text before the table, as they
        // are still in the string.
        spill(page);
    }
    page += "</tbody></table></div>\n";
}

// append writes its item itself, so it must write to the same page as is passed here; the brackets
// and commas would otherwise end up apart from the items. An empty list gives [].
template <class Item, class Append>
void appendJsonList(std::string& page, const std::vector<Item>& items, const Append& append) {
    page += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        page += i == 0 ? "" : ",";
        append(items[i]);
    }
    page += ']';
}

// An interval's end not reached is null, as in summary.csv it is empty.
void appendJsonFigure(std::string& page, const Figure& figure) {
    // JSON has no infinity, so an infinite end is treated like a missing interval. The side is a
    // pointer to a member, which lets one lambda serve both ends. A figure of 20 runs at 0.25
    // without an interval becomes [20,0.25,null,null].
    const auto end = [&](double Interval::*side) {
        return figure.interval && std::isfinite((*figure.interval).*side)
                   ? std::optional((*figure.interval).*side)
                   : std::nullopt;
    };
    page += '[' + std::to_string(figure.runs) + ',';
    appendJsonNumber(page, figure.value);
    page += ',';
    appendJsonNumber(page, end(&Interval::low));
    page += ',';
    appendJsonNumber(page, end(&Interval::high));
    page += ']';
}

// A time course as four lists over its samples: runs, mean, low and high (null where no run
// counts, or where there is no band).
void appendJsonCourse(std::string& page, const std::vector<TimeCourse::Sample>& samples,
                      Moments TimeCourse::Sample::*measure, const char* name, TQuantiles& t) {
    // The figures are worked out once and then gone through four times, a list at a time, so the
    // intervals are not computed again for each list.
    std::vector<Figure> figures;
    figures.reserve(samples.size());
    for (const TimeCourse::Sample& sample : samples) {
        figures.push_back(meanFigure(name, sample.*measure, t));
    }
    // Writes one key with its list. Each getter returns an optional, and the count of runs is
    // wrapped in one to take the same path.
    const auto pick = [&](const char* key, const auto& get) {
        page += std::string("\"") + key + "\":";
        appendJsonList(page, figures, [&](const Figure& f) { appendJsonNumber(page, get(f)); });
    };
    page += '{';
    pick("runs", [](const Figure& f) { return std::optional(static_cast<double>(f.runs)); });
    page += ',';
    pick("value", [](const Figure& f) { return f.value; });
    page += ',';
    pick("low", [](const Figure& f) {
        return f.interval ? std::optional(f.interval->low) : std::nullopt;
    });
    page += ',';
    pick("high", [](const Figure& f) {
        return f.interval ? std::optional(f.interval->high) : std::nullopt;
    });
    page += '}';
}

// A point's Kaplan-Meier curve of the time to takeover as two lists: from tick 0, where none is
// taken over, through each tick with takeovers, to the last tick any of its runs was seen.
void appendJsonTakeover(std::string& page, const TakeoverTally& takeover) {
    std::vector<std::pair<std::int64_t, double>> steps{{0, 1.0}};
    for (const SurvivalStep& step : kaplanMeier(takeover.times)) {
        steps.emplace_back(step.time, step.survival);
    }
    // A curve's last step is its last takeover, though runs may have been seen for longer, so the
    // level is carried on to the greatest time. With one of 4 runs taken over at tick 100 and the
    // others censored at 500, the steps are (0, 1), (100, 0.75) and (500, 0.75). When the last
    // takeover is at the greatest time, nothing is added.
    if (!takeover.times.empty() && takeover.times.rbegin()->first > steps.back().first) {
        steps.emplace_back(takeover.times.rbegin()->first, steps.back().second);
    }
    page += "{\"tick\":";
    appendJsonList(page, steps, [&](const auto& step) { page += std::to_string(step.first); });
    page += ",\"notTakenOver\":";
    appendJsonList(page, steps, [&](const auto& step) { appendJsonNumber(page, step.second); });
    page += '}';
}

void appendData(std::string& page, const SweepTally& tally, const SweepSource& source,
                bool ownCourseScales, TQuantiles& t, const Spill& spill) {
    const auto string = [&](const std::string& text) { appendJsonString(page, text); };
    page += "{\"dir\":";
    string(source.dir);
    page += ",\"keyNames\":";
    appendJsonList(page, tally.keyNames, string);
    page += ",\"measures\":";
    appendJsonList(page, measuresOf(tally, t), [&](const Figure& f) { string(f.measure); });
    page += ",\"points\":[";
    bool first = true;
    for (const auto& [point, p] : tally.points) {
        // first is true just once, so a comma goes before each point but the first.
        page += std::exchange(first, false) ? "" : ",";
        page += "{\"point\":" + std::to_string(point) + ",\"values\":";
        appendJsonList(page, p.values, string);
        page += ",\"runs\":" + std::to_string(p.runs) + ",\"figures\":";
        appendJsonList(page, reportFigures(tally, p, t),
                       [&](const Figure& f) { appendJsonFigure(page, f); });
        // The keys for takeover and for the courses are left out altogether when the sweep has no
        // such data, so a reader must not count on them.
        if (tally.takeover) {
            page += ",\"takeover\":";
            appendJsonTakeover(page, p.takeover);
        }
        if (tally.series) {
            page += ",\"alive\":";
            appendJsonCourse(page, p.course.samples(), &TimeCourse::Sample::alive, "mean_alive", t);
            page += ",\"resistant\":";
            appendJsonCourse(page, p.course.samples(), &TimeCourse::Sample::resistant,
                             "mean_resistant", t);
            // The lists above keep their band at each sample that has one, however few its runs.
            // The threshold goes along with them for the reader to apply, whereas courseChart
            // blanks the band itself. A point without samples asks for the threshold of 0 runs.
            const auto& samples = p.course.samples();
            page += ",\"bandRuns\":" +
                    std::to_string(fewestBandRuns(samples.empty() ? 0 : samples[0].alive.count()));
        }
        page += '}';
        spill(page);
    }
    page += "],\"series\":";
    page += tally.series ? "true" : "false";
    page += ",\"ownCourseScales\":";
    page += ownCourseScales ? "true" : "false";
    page += ",\"interval\":" + std::to_string(tally.interval) + "}";
}

void spillPage(const SweepTally& tally, const SweepSource& source, const PageAssets& assets,
               bool ownCourseScales, const Spill& spill) {
    // One object serves all the figures of the page, from the table to the JSON.
    TQuantiles t;
    // The policy has to allow inline scripts and styles because the page has no other kind, and
    // eval because Vega compiles its expressions into functions.
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        // Nothing is fetched: every script, style and picture is in this file.
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "script-src 'unsafe-inline' 'unsafe-eval'; style-src 'unsafe-inline'; "
        "img-src data: blob:\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    appendHtmlText(page, source.dir);
    page += ": a Selvagorium sweep</title>\n<style>\n";
    // Put in as it is: a browser does not decode character references inside a style element, so
    // HTML escaping would change the style.
    page += assets.style;
    page += "</style>\n</head>\n<body>\n<h1>Sweep <code>";
    appendHtmlText(page, source.dir);
    page += "</code></h1>\n<p id=\"runs\">" + std::to_string(tally.runsFound) + " of " +
            std::to_string(tally.runsPlanned) + " runs";
    if (tally.runsFound < tally.runsPlanned) {
        page += " (the sweep is unfinished or still running: the figures are of these runs)";
    }
    page += ", base seed " + std::to_string(source.seed) + ", by selvagorium ";
    appendHtmlText(page, source.version);
    page +=
        ".</p>\n<h2>Summary</h2>\n"
        "<p>A row per point: each share with its 95 % Wilson interval, each mean with its "
        "95 % Student-t interval, in brackets; the figures of <code>summary.csv</code>. An end "
        "marked (cut) is where the t interval would pass what the measure can be: 0 for a count, "
        "1 for a share. A share reads 0 or 1 only when it is exactly that.</p>\n";
    if (tally.takeover) {
        page +=
            "<p>A run is taken over at the first tick it ends with resistant more than half the "
            "living. <code>share_ever_resistant_majority</code> counts runs taken over at any "
            "tick; <code>median_takeover_tick</code> is the Kaplan&ndash;Meier median of that "
            "tick, a run never taken over censored at its final tick, with its 95 % "
            "Brookmeyer&ndash;Crowley interval (log-log, from Greenwood's variance); not "
            "reached where fewer than half the runs, as far as they were seen, were taken "
            "over.</p>\n";
    }
    // Goes through the points once, spilling after each row; appendData goes through them again
    // for the JSON, so a point's figures are computed twice rather than kept.
    appendTable(page, tally, t, spill);
    page +=
        "<h2>Measures against the varied parameters</h2>\n"
        "<p>Each share and mean with its 95 % interval as an error bar, a line for each "
        "value of the other varied parameters, the lines a few pixels apart so that every "
        "bar shows.</p>\n<div id=\"measures\"></div>\n";
    if (tally.takeover) {
        page +=
            "<h2>Time to takeover</h2>\n<p>The Kaplan&ndash;Meier estimate of the share of each "
            "point's runs not yet taken over, by tick, a run never taken over censored at its "
            "final tick; each line ends at the last tick any of its runs was seen. Its band is "
            "in <code>takeover_curve.csv</code>.</p>\n<div id=\"takeover\"></div>\n";
    }
    if (tally.series) {
        page +=
            "<h2>Over time</h2>\n<p>The mean alive and resistant of each point's runs, with "
            "the 95 % Student-t band (cut at 0); an extinct run counts as 0 to the end, one "
            "stopped by the births limit no longer counts.</p>\n<div id=\"courses\"></div>\n";
    }
    page += "<h2>The experiment file</h2>\n<pre id=\"experiment\">";
    appendHtmlText(page, source.experiment);
    const Reproduction again = reproduction(source);
    page += "</pre>\n<h2>To run it again</h2>\n<pre id=\"command\">";
    appendHtmlText(page, again.command);
    page += "</pre>\n<p>with</p>\n<ul>\n";
    for (const std::string& need : again.needs) {
        page += "<li>";
        appendHtmlText(page, need);
        page += "</li>\n";
    }
    page += "</ul>\n<details><summary>The charting libraries' licences</summary>\n<pre>";
    appendHtmlText(page, assets.licences);
    page += "</pre></details>\n<script type=\"application/json\" id=\"report-data\">";
    // Comes before the scripts, as do the empty divs above: an inline script runs as soon as the
    // browser has read it, and finds just the elements ahead of it.
    appendData(page, tally, source, ownCourseScales, t, spill);
    page += "</script>\n";
    // The order of the assets is kept, since a script may use what an earlier one defined.
    for (std::string_view script : assets.scripts) {
        page += "<script>";
        appendScriptText(page, script);
        page += "</script>\n";
    }
    page += "</body>\n</html>\n";
    // Hands on what follows the last point, which would otherwise be lost. For a sweep without
    // points this one call carries the whole page.
    spill(page);
}

}  // namespace

std::string reportPage(const SweepTally& tally, const SweepSource& source, const PageAssets& assets,
                       bool ownCourseScales) {
    std::string whole;
    // The callback has to clear the page: spillPage goes on appending to the same string, and text
    // left in it would be handed on twice.
    spillPage(tally, source, assets, ownCourseScales, [&](std::string& page) {
        whole += page;
        page.clear();
    });
    return whole;
}

void writeReportPage(const std::string& path, const SweepTally& tally, const SweepSource& source,
                     const PageAssets& assets, bool ownCourseScales) {
    ReplacingFile out(path);
    spillPage(tally, source, assets, ownCourseScales, [&](std::string& page) {
        out.write(page);
        page.clear();
    });
    // Reached only once the whole page has been written; an exception on the way skips it.
    out.commit();
}

}  // namespace selva
