/*
 * Finds the lesson presets listed in presets.toml and loads one by name. The name lookup and the
 * listing both start from readPresets, which reads, bounds-checks and parses the index. loadPreset
 * resolves the name to a .dat path and hands that to loadRunParameters with the assignments. An
 * unknown name comes back as a message, while a broken index or an unreadable file is thrown;
 * listPresets turns those exceptions into a line on err and status 1.
 */
#include "app/presets.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <toml++/toml.h>

#include "io/file.hpp"
#include "io/file_error.hpp"
#include "model/nearest_names.hpp"
#include "model/toml_bounds.hpp"
#include "store/run_parameters.hpp"

namespace selva {

namespace {

constexpr const char* indexName = "presets.toml";

// As many edits as the parameter names allow, so that a mistyped name finds its preset.
std::size_t editLimit(std::string_view name) {
    // Names of up to 11 bytes get 3; 12 bytes give 4.
    return std::max<std::size_t>(3, name.size() / 3);
}

}  // namespace

std::filesystem::path installedPresetDirectory() {
    std::error_code error;
    // The error_code form does not throw: a failed read gives an empty path, and the directory
    // returned is then a relative one.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path().parent_path() / "share" / "selvagorium" / "presets";
}

std::vector<Preset> readPresets(const std::filesystem::path& dir) {
    const std::string path = (dir / indexName).string();
    const std::string text = readWholeFile(path);
    // The bounds are checked on the raw text, so text refused here never reaches the parser.
    if (const auto refused = tomlBoundsError(text, path)) {
        throw PresetIndexError(*refused);
    }
    toml::table top;
    try {
        top = toml::parse(text, std::string_view(path));
    } catch (const toml::parse_error& error) {
        throw PresetIndexError(path + ": " + std::string(error.description()));
    }
    // Null both when the key is missing and when it is not an array; an empty array passes and
    // gives an empty list.
    const toml::array* list = top["preset"].as_array();
    if (list == nullptr) {
        throw PresetIndexError(path + ": no [[preset]] tables");
    }
    std::vector<Preset> presets;
    for (const toml::node& node : *list) {
        const toml::table* entry = node.as_table();
        // A value of another type counts as missing: name = 3 yields no string, and the index is
        // refused.
        const auto name = entry ? (*entry)["name"].value<std::string>() : std::nullopt;
        const auto description =
            entry ? (*entry)["description"].value<std::string>() : std::nullopt;
        if (!name || !description) {
            throw PresetIndexError(path + ": a preset without a name or a description");
        }
        presets.push_back({*name, *description});
    }
    return presets;
}

std::optional<std::filesystem::path> findPreset(const std::filesystem::path& dir,
                                                std::string_view name, std::string& message) {
    std::vector<std::string> names;
    for (const Preset& preset : readPresets(dir)) {
        // The match is exact, and the first entry wins if a name is listed twice; message is then
        // left untouched.
        if (preset.name == name) {
            return dir / (preset.name + ".dat");
        }
        names.push_back(preset.name);
    }
    message = "unknown preset \"" + std::string(name) + "\"" +
              didYouMean(nearestNames(name, names, editLimit(name))) +
              " (selvagorium presets lists them)";
    return std::nullopt;
}

std::optional<std::string> loadPreset(const std::filesystem::path& dir, std::string_view name,
                                      const Assignments& assignments, Parameters& parameters,
                                      Colony& colony) {
    std::string message;
    const auto file = findPreset(dir, name, message);
    if (!file) {
        return message;
    }
    return loadRunParameters(file->string(), assignments, parameters, colony);
}

int listPresets(const std::filesystem::path& dir, std::FILE* out, std::FILE* err) {
    try {
        const std::vector<Preset> presets = readPresets(dir);
        std::size_t width = 0;
        for (const Preset& preset : presets) {
            // The longest name sets the column: with names of 4 and 9 bytes the shorter is padded
            // by 5 spaces, before the 2 in the format.
            width = std::max(width, preset.name.size());
        }
        for (const Preset& preset : presets) {
            std::fprintf(out, "%-*s  %s\n", static_cast<int>(width), preset.name.c_str(),
                         preset.description.c_str());
        }
        // A write error can stay hidden in the buffer until the flush, so it is looked for before
        // success is returned.
        if (std::fflush(out) != 0) {
            throw FileError("standard output", errno);
        }
        return 0;
    } catch (const FileError& error) {
        std::fprintf(err, "selvagorium: %s\n", error.what());
    } catch (const PresetIndexError& error) {
        std::fprintf(err, "selvagorium: %s\n", error.what());
    }
    return 1;
}

}  // namespace selva
