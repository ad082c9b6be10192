/*
 * Reads the index of presets and loads the one asked for. readPresets checks the whole index and
 * turns each table into a Preset; the lookups by name read it afresh on each call and stop at the
 * first match. loadPreset hands the entry it finds to loadPresetValues, which leaves the values to
 * loadRunParameters. A faulty index throws, but an unknown name is an ordinary refusal returned as
 * text.
 */
#include "store/presets.hpp"

#include <algorithm>

#include "model/colony.hpp"
#include "model/nearest_names.hpp"
#include "model/pace_steps.hpp"
#include "model/shown_text.hpp"
#include "store/run_parameters.hpp"
#include "store/toml_file.hpp"

namespace selva {

namespace {

constexpr const char* indexName = "presets.toml";

// In bytes, which for the characters plainName allows is also the count of characters.
constexpr std::size_t longestName = 64;

// A name is a file's name in the presets directory, so it holds nothing that could lead out
// of it or be shown as anything but itself.
bool plainName(std::string_view name) {
    // The test for empty is needed, as all_of is true of an empty range.
    return !name.empty() && name.size() <= longestName &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

// As many edits as the parameter names allow, so that a mistyped name finds its preset.
std::size_t editLimit(std::string_view name) {
    // Short names still get 3 edits: 6 characters allow 3, 12 allow 4 and 30 allow 10.
    return std::max<std::size_t>(3, name.size() / 3);
}

// An absent key gives an empty list, which is valid; nullopt is kept for a value that is not a
// list of ticks in range.
std::optional<std::vector<std::int32_t>> regimenTicks(const toml::table& entry) {
    const toml::node_view<const toml::node> node = entry["regimen_at"];
    if (!node) {
        return std::vector<std::int32_t>{};
    }
    const toml::array* list = node.as_array();
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<std::int32_t> ticks;
    for (const toml::node& element : *list) {
        // value_exact converts nothing, so 5.0 or "5" is refused. The range is checked in 64 bits,
        // before the cast that could otherwise change the value.
        const std::optional<std::int64_t> tick = element.value_exact<std::int64_t>();
        if (!tick || *tick < 0 || *tick > lastTick) {
            return std::nullopt;
        }
        ticks.push_back(static_cast<std::int32_t>(*tick));
    }
    return ticks;
}

// "1x, 2x, ... or max".
std::string paceLabels() {
    std::string text;
    for (const int pace : paceSteps) {
        // Pace 0 is the one labelled max and gets " or " before it, unless it comes first.
        text += (text.empty() ? "" : pace == 0 ? " or " : ", ") + paceLabel(pace);
    }
    return text;
}

int presetPace(const toml::table& entry, const std::string& path, const std::string& name) {
    const toml::node_view<const toml::node> node = entry["pace"];
    if (!node) {
        return 1;
    }
    // An unquoted 20 is no string, so it ends in the same error as an unknown label; hence "in
    // quotes" in the message.
    const std::optional<std::string> label = node.value_exact<std::string>();
    const std::optional<int> pace = label ? paceOfLabel(*label) : std::nullopt;
    if (!pace) {
        // The node exists here, since an absent pace has returned above, so its place can be read.
        throw PresetIndexError(path + ":" + tomlPlace(node.node()->source().begin) +
                               ": the pace of " + name + " is not a pace of the run: " +
                               paceLabels() + ", in quotes, as the status line shows them");
    }
    return *pace;
}

}  // namespace

std::filesystem::path installedPresetDirectory() {
    std::error_code error;
    // On Linux this link names the running executable. For /opt/bin/selvagorium the two parent
    // steps give /opt, then /opt/share/selvagorium/presets.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "share" / "selvagorium" / "presets";
}

std::vector<Preset> readPresets(const std::filesystem::path& dir) {
    const std::string path = (dir / indexName).string();
    toml::table top;
    try {
        top = parseToml(readTomlFile(path), path);
    } catch (const TomlError& error) {
        throw PresetIndexError(error.what());
    }
    // A missing key and one that is no array both give nullptr here, and so the same error.
    const toml::array* list = top["preset"].as_array();
    if (list == nullptr) {
        throw PresetIndexError(path + ": no [[preset]] tables");
    }
    std::vector<Preset> presets;
    for (const toml::node& node : *list) {
        const toml::table* entry = node.as_table();
        // An element of the array need not be a table; entry is then null and counts as having no
        // name.
        const auto name = entry ? (*entry)["name"].value<std::string>() : std::nullopt;
        const auto description =
            entry ? (*entry)["description"].value<std::string>() : std::nullopt;
        if (!name || !description) {
            throw PresetIndexError(path + ": a preset without a name or a description");
        }
        // Must come before the name is used: the messages below print it as it is, and
        // loadPresetValues makes a file name of it.
        if (!plainName(*name)) {
            throw PresetIndexError(path + ":" + tomlPlace((*entry)["name"].node()->source().begin) +
                                   ": preset name \"" + shownText(shownName(*name)) +
                                   "\": only letters, digits, '-' and '_' make a preset's name, "
                                   "at most " +
                                   std::to_string(longestName) + " of them");
        }
        const auto regimenAt = regimenTicks(*entry);
        if (!regimenAt) {
            throw PresetIndexError(path + ": the regimen_at of " + *name +
                                   " is not a list of ticks from 0 to " + std::to_string(lastTick));
        }
        // An error in any entry fails the whole index, even for a caller that wants another
        // preset.
        presets.push_back({*name, *description, *regimenAt, presetPace(*entry, path, *name)});
    }
    return presets;
}

std::vector<std::int32_t> presetRegimen(const std::filesystem::path& dir, std::string_view name) {
    for (const Preset& preset : readPresets(dir)) {
        if (preset.name == name) {
            return preset.regimenAt;
        }
    }
    // The same answer as for a preset without ticks, so a caller cannot tell an unknown name by
    // it.
    return {};
}

std::optional<std::string> loadPreset(const std::filesystem::path& dir, std::string_view name,
                                      const Assignments& assignments, Parameters& parameters,
                                      Colony& colony) {
    std::vector<std::string> names;
    for (const Preset& preset : readPresets(dir)) {
        if (preset.name == name) {
            return loadPresetValues(dir, preset, assignments, parameters, colony);
        }
        // By the end of the loop this holds all the names, from which the nearest are offered.
        names.push_back(preset.name);
    }
    return "unknown preset \"" + shownText(shownName(name)) + "\"" +
           didYouMean(nearestNames(name, names, editLimit(name))) +
           " (selvagorium presets lists them)";
}

std::optional<std::string> loadPresetValues(const std::filesystem::path& dir, const Preset& preset,
                                            const Assignments& assignments, Parameters& parameters,
                                            Colony& colony) {
    // The path is given even if the file is missing, so that is an error and not a fall back to
    // the defaults.
    return loadRunParameters((dir / (preset.name + ".dat")).string(), assignments, parameters,
                             colony);
}

}  // namespace selva
