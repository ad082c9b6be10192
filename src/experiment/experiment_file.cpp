/*
 * Turns the TOML text of an experiment into a checked Experiment, or throws ExperimentError at the
 * first problem it meets. The parsed tree lives in parseExperiment, and the helpers pass around
 * references and pointers into it. Nested tables are flattened into dotted public names and put
 * back in file order, and their values become the texts that setParameter takes. [set] and [vary]
 * have to be read before the points, because reading them yields the places of the varied names
 * that a point may not set. [run] depends on neither and only replaces defaults of Experiment.
 */
#include "experiment/experiment_file.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>

#include "model/nearest_names.hpp"
#include "model/parameter_names.hpp"
#include "model/parameter_text.hpp"
#include "model/shown_text.hpp"
#include "store/toml_file.hpp"

namespace selva {

namespace {

// Ticks are kept as 32-bit values, so this bound is what makes the casts in readRun lossless.
constexpr std::int64_t tickMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t replicatesMax = 1'000'000;
constexpr std::int64_t intervalMax = 32767;

const std::vector<std::string> topKeys = {"params", "set", "point", "vary", "run"};
const std::vector<std::string> runKeys = {
    "replicates",       "seed", "until", "regimen_at", "interval", "stop_when_extinct", "series",
    "series_parameters"};

// The position prefix that ExperimentError promises is put on here. Being noreturn lets callers
// use a pointer straight after the null check that leads here.
[[noreturn]] void fail(const std::string& path, const toml::source_region& at,
                       const std::string& message) {
    throw ExperimentError(path + ":" + tomlPlace(at.begin) + ": " + message);
}

// The article belongs to the text, because wrongKind puts it directly after "not".
const char* kindOf(const toml::node& node) {
    switch (node.type()) {
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "a list";
        case toml::node_type::string:
            return "a string";
        case toml::node_type::integer:
            return "a whole number";
        case toml::node_type::floating_point:
            return "a floating-point number";
        case toml::node_type::boolean:
            return "a boolean";
        case toml::node_type::date:
            return "a date";
        case toml::node_type::time:
            return "a time";
        case toml::node_type::date_time:
            return "a date and time";
        case toml::node_type::none:
            break;
    }
    return "nothing";
}

// "LABEL = VALUE" for a single value, as TOML writes it; "LABEL" for a list or a table.
std::string subject(std::string_view label, const toml::node& node) {
    if (node.is_table() || node.is_array()) {
        return std::string(label);
    }
    std::ostringstream out;
    out << label << " = " << toml::toml_formatter{node, toml::format_flags::allow_unicode_strings};
    // The formatter leaves some C1 controls and every direction control as they are.
    return shownText(out.str());
}

// A value of the wrong kind: "LABEL = VALUE: expected WHAT, not a KIND".
[[noreturn]] void wrongKind(const std::string& path, std::string_view label, const toml::node& node,
                            const std::string& expected) {
    fail(path, node.source(),
         subject(label, node) + ": expected " + expected + ", not " + kindOf(node));
}

// The keys near a mistyped one, as "; did you mean A or B?".
std::string nearestKeys(std::string_view key, const std::vector<std::string>& keys) {
    // The limit grows with the key, by one for every three characters, but is at least 2: "sed"
    // gets 2 and a key of 12 characters gets 4.
    return didYouMean(nearestNames(key, keys, std::max<std::size_t>(2, key.size() / 3)));
}

// Strict about the TOML type: 5.0 is a floating-point number and is refused, not converted. The
// caller's expected is only used to word that refusal.
std::int64_t integer(const std::string& path, std::string_view label, const toml::node& node,
                     const std::string& expected) {
    const auto* number = node.as_integer();
    if (number == nullptr) {
        wrongKind(path, label, node, expected);
    }
    return number->get();
}

// Both bounds are included. One phrase serves two refusals: with 1 to 10, a string gives "expected
// a whole number from 1 to 10, not a string", and 11 gives "must be a whole number from 1 to 10".
std::int64_t wholeNumber(const std::string& path, std::string_view label, const toml::node& node,
                         std::int64_t low, std::int64_t high) {
    const std::string expected =
        "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    const std::int64_t value = integer(path, label, node, expected);
    if (value < low || value > high) {
        fail(path, node.source(), subject(label, node) + ": must be " + expected);
    }
    return value;
}

// A parameter's value as the text that setParameter takes: a name in code page 437.
std::string parameterText(const std::string& path, const ParameterName& name,
                          std::string_view label, const toml::node& node) {
    // Going through the number gives each value a single spelling: 16 and 0x10 both become "16".
    if (!name.isText) {
        return std::to_string(wholeNumber(path, label, node, name.low, name.high));
    }
    const auto* text = node.as_string();
    if (text == nullptr) {
        wrongKind(path, label, node, "a variant's name as a string");
    }
    std::string value = text->get();
    const auto refuseControls = [&] {
        // The parameter must be unsigned: where char is signed, bytes from 0x80 on would be
        // negative and pass for controls.
        const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
        if (std::any_of(value.begin(), value.end(), control)) {
            fail(path, node.source(),
                 subject(label, node) + ": a variant's name cannot hold control characters");
        }
    };
    // The lambda holds value by reference, so this call looks at the UTF-8 text, where an escape
    // such as \t is caught, and the later one looks at the converted bytes.
    refuseControls();
    if (auto error = nameToCodePage437(value)) {
        fail(path, node.source(), subject(label, node) + ": " + *error);
    }
    // Glyphs such as U+263A stand for control codes in code page 437.
    refuseControls();
    // For a text parameter, high is the greatest length. It is compared only after the conversion,
    // when one character is one byte; in UTF-8 a single accented letter would already count as
    // two.
    if (value.size() > static_cast<std::size_t>(name.high)) {
        fail(path, node.source(),
             subject(label, node) + ": a variant's name has at most " + std::to_string(name.high) +
                 " characters");
    }
    return value;
}

// No part of a public name is called from, to or step, so a table with one is a range.
bool isRange(const toml::node& node) {
    // One of the three keys is enough, so that a range lacking an end is reported as such by
    // rangeValues instead of being taken for a parameter whose name ends in ".to".
    const auto* table = node.as_table();
    return table != nullptr &&
           (table->contains("from") || table->contains("to") || table->contains("step"));
}

// One public name of [set] or [vary] and its value.
struct Leaf {
    // The whole dotted name, without the name of the table it was found in.
    std::string name;
    const toml::key* key;  // the name's last part: messages about the name point here
    // Like key, this points into the parsed tree, so a Leaf must not outlive the toml::table in
    // parseExperiment.
    const toml::node* node;
    bool varied;
};

// TOML makes nested tables of a bare dotted key: each level is one more part of the name.
void collectLeaves(const toml::table& table, const std::string& prefix, bool varied,
                   std::vector<Leaf>& leaves) {
    // The table iterates in key order, not in file order, so callers that care about the order
    // sort the leaves by position afterwards.
    for (const auto& [key, node] : table) {
        std::string name = prefix + std::string(key.str());
        const auto* inner = node.as_table();
        // An inner table { b = 1 } under a gives the leaf "a.b". A range stops the descent because
        // it is a value. So does an empty table, which would otherwise vanish without a message;
        // as a leaf it reaches the checks and is refused there.
        if (inner != nullptr && !inner->empty() && !isRange(node)) {
            collectLeaves(*inner, name + ".", varied, leaves);
        } else {
            leaves.push_back({std::move(name), &key, &node, varied});
        }
    }
}

// Expands a range into the texts of its values, both ends included where the step lands on them.
// No value can come twice, since the step is never 0, so the check for repeats that lists need in
// axisOf has no counterpart here.
std::vector<std::string> rangeValues(const std::string& path, const ParameterName& name,
                                     const std::string& label, const toml::table& range) {
    for (const auto& [key, node] : range) {
        if (key != "from" && key != "to" && key != "step") {
            fail(path, key.source(),
                 "unknown key \"" + std::string(key.str()) + "\" in the range of " + label +
                     "; a range takes from, to and step");
        }
    }
    if (name.isText) {
        fail(path, range.source(), label + ": a name cannot be varied over a range; list them");
    }
    const auto end = [&](const char* part) {
        const toml::node* node = range.get(part);
        if (node == nullptr) {
            fail(path, range.source(), label + ": a range needs " + part);
        }
        return wholeNumber(path, label + " " + part, *node, name.low, name.high);
    };
    // Each end must itself be a valid value of the parameter, which keeps every value between them
    // within low and high too.
    const std::int64_t from = end("from");
    const std::int64_t to = end("to");
    // The default stays 1 even when from is above to, so a descending range has to give a negative
    // step; from 5 to 1 without one is refused below as empty.
    std::int64_t step = 1;
    if (const toml::node* node = range.get("step")) {
        step = integer(path, label + " step", *node, "a whole number");
        if (step == 0) {
            fail(path, node->source(), label + " step = 0: a step cannot be 0");
        }
    }
    // The ends are 16-bit values, so neither the span nor any value overflows.
    const std::int64_t span = to - from;
    // Step and span must point the same way. A span of 0 is exempt: from 4 to 4 gives the single
    // value 4 whatever the sign of the step.
    if (span != 0 && (span > 0) != (step > 0)) {
        fail(path, range.source(),
             label + ": the range from " + std::to_string(from) + " to " + std::to_string(to) +
                 " step " + std::to_string(step) + " is an empty list");
    }
    std::vector<std::string> values;
    // The division drops the remainder, so the last value may fall short of to: from 1 to 10 step
    // 4 has span 9, 9 / 4 = 2, and gives 1, 5, 9. With a negative step both signs cancel: from 10
    // to 4 step -3 gives 10, 7, 4.
    for (std::int64_t i = 0; i <= span / step; ++i) {
        values.push_back(std::to_string(from + i * step));
    }
    return values;
}

// A single value is refused even though it would make an axis of one point: such a parameter
// belongs in [set], or in a list of one.
Axis axisOf(const std::string& path, const ParameterName& name, const Leaf& leaf) {
    const toml::node& node = *leaf.node;
    Axis axis{leaf.name, {}};
    if (isRange(node)) {
        axis.values = rangeValues(path, name, leaf.name, *node.as_table());
        return axis;
    }
    const auto* list = node.as_array();
    if (list == nullptr) {
        wrongKind(path, leaf.name, node,
                  "a list [A, B, ...] or a range { from = A, to = B, step = C }");
    }
    if (list->empty()) {
        fail(path, node.source(), leaf.name + ": an empty list");
    }
    // A repeated value would only repeat grid points: replicates is the way to do that.
    std::map<std::string, toml::source_position> listed;
    for (const toml::node& item : *list) {
        std::string value = parameterText(path, name, leaf.name, item);
        // Repeats are found among the converted texts, not the spellings in the file, so 10 and
        // 0xA in one list count as the same value.
        const auto [first, added] = listed.emplace(value, item.source().begin);
        if (!added) {
            fail(path, item.source(),
                 subject(leaf.name, item) + ": listed twice, first at " + tomlPlace(first->second));
        }
        axis.values.push_back(std::move(value));
    }
    return axis;
}

// where is the table that sets it: "[set]" or "a [[point]]".
std::string setValue(const std::string& path, const ParameterName& name, const Leaf& leaf,
                     std::string_view where) {
    const toml::node& node = *leaf.node;
    // Tested before parameterText, which would refuse these too but could not point the user to
    // [vary].
    if (node.is_array() || isRange(node)) {
        fail(path, node.source(),
             leaf.name + ": " + std::string(where) +
                 " takes one value; lists and ranges go in [vary]");
    }
    return parameterText(path, name, leaf.name, node);
}

// Where each varied name is varied.
using VariedPlaces = std::map<std::string, toml::source_position>;

// Fills experiment.set and experiment.vary and returns the place of each varied name for checking
// the points. Either table may be null, which simply adds no leaves.
VariedPlaces readNames(const std::string& path, const toml::table* set, const toml::table* vary,
                       Experiment& experiment) {
    std::vector<Leaf> leaves;
    if (set != nullptr) {
        collectLeaves(*set, "", false, leaves);
    }
    if (vary != nullptr) {
        collectLeaves(*vary, "", true, leaves);
    }
    // Both tables are sorted together by position. This gives experiment.set the file's order, and
    // makes the first offending line the one that is reported.
    std::sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) {
        return a.key->source().begin < b.key->source().begin;
    });
    // Holds pointers into leaves, which must therefore not grow or be sorted again from here on.
    std::map<std::string, const Leaf*> seen;
    for (const Leaf& leaf : leaves) {
        const ParameterName* name = findParameterName(leaf.name);
        if (name == nullptr) {
            fail(path, leaf.key->source(), unknownParameterMessage(leaf.name));
        }
        // TOML refuses a repeated key itself, but two spellings can still flatten to one name: a.b
        // = 1 and "a.b" = 2 both give the leaf a.b. A name that stands in both [set] and [vary] is
        // caught here as well.
        const auto [first, added] = seen.emplace(leaf.name, &leaf);
        if (!added) {
            const Leaf& other = *first->second;
            const std::string at = tomlPlace(other.key->source().begin);
            fail(path, leaf.key->source(),
                 other.varied == leaf.varied
                     ? leaf.name + ": given twice, first at " + at
                     : leaf.name + ": " + (other.varied ? "varied at " : "set at ") + at +
                           (leaf.varied ? " and varied here" : " and set here") +
                           "; a parameter is either set or varied");
        }
        if (leaf.varied) {
            experiment.vary.push_back(axisOf(path, *name, leaf));
        } else {
            experiment.set.emplace_back(leaf.name, setValue(path, *name, leaf, "[set]"));
        }
    }
    // Sorting by name makes the order of the axes, and with it the numbering of the runs,
    // independent of where [vary] lists them.
    std::sort(experiment.vary.begin(), experiment.vary.end(),
              [](const Axis& a, const Axis& b) { return a.name < b.name; });
    VariedPlaces varied;
    for (const auto& [name, leaf] : seen) {
        if (leaf->varied) {
            varied.emplace(name, leaf->key->source().begin);
        }
    }
    return varied;
}

// A label names its point in runs.csv: text on one line, given once.
std::string labelOf(const std::string& path, const toml::node& node,
                    std::map<std::string, toml::source_position>& labels) {
    const auto* text = node.as_string();
    if (text == nullptr) {
        wrongKind(path, "label", node, "a string");
    }
    const std::string& label = text->get();
    const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    // Looks at single bytes, which is enough for ASCII controls since UTF-8 uses bytes from 0x80
    // on for other characters. Those hidden among them are left to the loop below.
    if (label.empty() || std::any_of(label.begin(), label.end(), control)) {
        fail(path, node.source(),
             subject("label", node) + ": a label is text on one line, not empty");
    }
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (const auto hidden = hiddenCharacterAt(label, i)) {
            // Room for "U+", five hexadecimal digits and the closing NUL; snprintf would cut a
            // longer code rather than overrun.
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", hidden->code);
            fail(path, node.source(),
                 subject("label", node) + ": a label cannot hold " + code + ", " +
                     (hidden->code <= 0x9F ? "a control character"
                      : hidden->code == 0x2028 || hidden->code == 0x2029
                          ? "a line or paragraph separator"
                          : "a direction control"));
        }
    }
    // The map belongs to readPoints and is shared by its points, so a label is compared with those
    // of the points before it.
    const auto [first, added] = labels.emplace(label, node.source().begin);
    if (!added) {
        fail(path, node.source(),
             subject("label", node) + ": given twice, first at " + tomlPlace(first->second) +
                 "; each point's label is its own");
    }
    return label;
}

// Names that are also in [set] pass without complaint, because a point may override them; only
// those in varied are refused.
NamedPoint pointOf(const std::string& path, const toml::table& table, const VariedPlaces& varied,
                   std::map<std::string, toml::source_position>& labels) {
    NamedPoint point;
    if (const toml::node* label = table.get("label")) {
        point.label = labelOf(path, *label, labels);
    }
    std::vector<Leaf> leaves;
    collectLeaves(table, "", false, leaves);
    // The label is recognised by the address of its node, not by a name. Without a label, get
    // returns null, which no leaf holds, and nothing is erased.
    std::erase_if(leaves, [&](const Leaf& leaf) { return leaf.node == table.get("label"); });
    std::sort(leaves.begin(), leaves.end(), [](const Leaf& a, const Leaf& b) {
        return a.key->source().begin < b.key->source().begin;
    });
    std::map<std::string, toml::source_position> seen;
    for (const Leaf& leaf : leaves) {
        const ParameterName* name = findParameterName(leaf.name);
        if (name == nullptr) {
            // A name close to "label" is reported as a mistyped label; otherwise nearestKeys gives
            // an empty text and the name is treated as an unknown parameter.
            const std::string label = nearestKeys(leaf.name, {"label"});
            fail(path, leaf.key->source(),
                 label.empty() ? unknownParameterMessage(leaf.name)
                               : "unknown key \"" + leaf.name + "\" in [[point]]" + label);
        }
        if (const auto at = varied.find(leaf.name); at != varied.end()) {
            fail(path, leaf.key->source(),
                 leaf.name + ": varied at " + tomlPlace(at->second) +
                     " and set by a point here; a point sets what [vary] leaves alone");
        }
        // Starts empty for each point, so different points may set the same parameter, but one
        // point may not do so through two spellings of its name.
        const auto [first, added] = seen.emplace(leaf.name, leaf.key->source().begin);
        if (!added) {
            fail(path, leaf.key->source(),
                 leaf.name + ": given twice, first at " + tomlPlace(first->second));
        }
        point.set.emplace_back(leaf.name, setValue(path, *name, leaf, "a [[point]]"));
    }
    return point;
}

void readPoints(const std::string& path, const toml::node& node, const VariedPlaces& varied,
                Experiment& experiment) {
    const auto* list = node.as_array();
    // A single-bracket [point] is a table and is refused, and so is a list holding anything but
    // tables. This is what allows as_table to be dereferenced in the loop without a check.
    if (list == nullptr || !list->is_array_of_tables()) {
        wrongKind(path, "point", node, "[[point]] tables");
    }
    std::map<std::string, toml::source_position> labels;
    for (const toml::node& item : *list) {
        experiment.points.push_back(pointOf(path, *item.as_table(), varied, labels));
    }
}

bool flagOf(const std::string& path, std::string_view name, const toml::node& node) {
    const auto* flag = node.as_boolean();
    if (flag == nullptr) {
        wrongKind(path, name, node, "true or false");
    }
    return flag->get();
}

void readRun(const std::string& path, const toml::table& run, Experiment& experiment) {
    // A key that is not in the table leaves the member's default from Experiment untouched. A key
    // added here must be added to runKeys as well, or it will be missing from the suggestions for
    // mistyped ones.
    for (const auto& [key, node] : run) {
        const std::string_view name = key.str();
        if (name == "replicates") {
            experiment.replicates = wholeNumber(path, name, node, 1, replicatesMax);
        } else if (name == "seed") {
            // TOML integers are signed 64-bit: seeds from 2^63 on cannot be written here.
            experiment.seed = static_cast<std::uint64_t>(
                wholeNumber(path, name, node, 0, std::numeric_limits<std::int64_t>::max()));
        } else if (name == "until") {
            experiment.until = static_cast<std::int32_t>(wholeNumber(path, name, node, 0, tickMax));
        } else if (name == "regimen_at") {
            const auto* ticks = node.as_array();
            if (ticks == nullptr) {
                wrongKind(path, name, node, "a list of ticks");
            }
            // The ticks are checked one by one and kept in the order of the list; a message points
            // at the offending tick, not at the list.
            for (const toml::node& tick : *ticks) {
                experiment.regimenAt.push_back(
                    static_cast<std::int32_t>(wholeNumber(path, name, tick, 0, tickMax)));
            }
        } else if (name == "interval") {
            experiment.interval =
                static_cast<std::int32_t>(wholeNumber(path, name, node, 1, intervalMax));
        } else if (name == "stop_when_extinct") {
            experiment.stopWhenExtinct = flagOf(path, name, node);
        } else if (name == "series") {
            experiment.series = flagOf(path, name, node);
        } else if (name == "series_parameters") {
            experiment.seriesParameters = flagOf(path, name, node);
        } else {
            fail(path, key.source(),
                 "unknown key \"" + std::string(name) + "\" in [run]" + nearestKeys(name, runKeys));
        }
    }
}

// Null means that the table is not there, which callers accept. Something else under that name,
// such as run = 5 or [[run]], is an error.
const toml::table* section(const std::string& path, const toml::table& top, std::string_view name) {
    const toml::node* node = top.get(name);
    if (node != nullptr && !node->is_table()) {
        wrongKind(path, name, *node, "a table [" + std::string(name) + "]");
    }
    return node == nullptr ? nullptr : node->as_table();
}

std::string paramsPath(const std::string& path, const toml::node& node) {
    const auto* name = node.as_string();
    // A NUL inside the name would end it early once it is handed to the system as a C string, and
    // another file would be opened.
    if (name == nullptr || name->get().empty() || name->get().find('\0') != std::string::npos) {
        fail(path, node.source(), subject("params", node) + ": expected a parameter file's name");
    }
    const std::filesystem::path file(name->get());
    // With the experiment at sweeps/a.toml, "base.toml" becomes sweeps/base.toml. For a.toml alone
    // the parent is empty and the name stays as it is.
    return file.is_relative() ? (std::filesystem::path(path).parent_path() / file).string()
                              : file.string();
}

}  // namespace

Experiment parseExperiment(std::string_view text, const std::string& path) {
    // Owns the nodes that the leaves point to, so it has to live until the last section is read.
    toml::table top;
    try {
        top = parseToml(text, path);
    } catch (const TomlError& error) {
        // The message is passed on unchanged, so callers meet a single error type for bad syntax
        // and bad content.
        throw ExperimentError(error.what());
    }
    for (const auto& [key, node] : top) {
        const std::string name(key.str());
        if (std::find(topKeys.begin(), topKeys.end(), name) != topKeys.end()) {
            continue;
        }
        // Helps with a parameter written above the first table header. Only names of one part get
        // this hint, since a dotted one arrives here as a table.
        if (!node.is_table() && findParameterName(name) != nullptr) {
            fail(path, key.source(), name + ": a parameter goes in [set] or [vary]");
        }
        fail(path, key.source(),
             (node.is_table() ? "unknown table [" + name + "]" : "unknown key \"" + name + "\"") +
                 nearestKeys(name, topKeys));
    }
    Experiment experiment;
    experiment.text = text;
    if (const toml::node* params = top.get("params")) {
        experiment.params = paramsPath(path, *params);
    }
    const VariedPlaces varied =
        readNames(path, section(path, top, "set"), section(path, top, "vary"), experiment);
    if (const toml::node* points = top.get("point")) {
        readPoints(path, *points, varied, experiment);
    }
    if (const toml::table* run = section(path, top, "run")) {
        readRun(path, *run, experiment);
    }
    return experiment;
}

Experiment readExperiment(const std::string& path) {
    // Nothing is caught here: a failure to read the file reaches the caller as readTomlFile throws
    // it.
    return parseExperiment(readTomlFile(path), path);
}

}  // namespace selva
