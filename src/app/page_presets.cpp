/*
 * Makes the lesson presets in the page's file system. For each preset in the index, its .set
 * source is read into assignments, name values are converted to code page 437, and the .dat file
 * beside it is edited with them. The first failure throws, which leaves the later presets unmade.
 */
#include "app/page_presets.hpp"

#include <fcntl.h>

#include <string>

#include "base/error.hpp"
#include "io/line_reader.hpp"
#include "model/parameter_names.hpp"
#include "model/parameter_text.hpp"
#include "store/presets.hpp"
#include "store/run_parameters.hpp"

namespace selva {

namespace {

// Where the page's script puts the sources, beside the parameter files made from them.
const std::filesystem::path presetDirectory = "/presets";

// NAME=VALUE lines; blank lines and # comments are not assignments.
Assignments readAssignments(const std::filesystem::path& path) {
    const File file = openRegular(path.string(), O_RDONLY);
    LineReader lines{file};
    Assignments assignments;
    while (const std::optional<Line> line = lines.next()) {
        // A # further along the line is part of the text handed to splitAssignment.
        if (line->text.empty() || line->text.front() == '#') {
            continue;
        }
        const auto assignment = splitAssignment(line->text);
        if (!assignment) {
            throw Error(path.string() + ": not NAME=VALUE: " + std::string(line->text));
        }
        assignments.push_back(*assignment);
    }
    return assignments;
}

}  // namespace

std::filesystem::path makePagePresets() {
    for (const Preset& preset : readPresets(presetDirectory)) {
        Assignments assignments = readAssignments(presetDirectory / (preset.name + ".set"));
        // Conversion comes before the edit because the file takes names in code page 437; a
        // refusal here skips the edit.
        auto refusal = namesToCodePage437(assignments);
        if (!refusal) {
            refusal =
                editParameterFile((presetDirectory / (preset.name + ".dat")).string(), assignments);
        }
        if (refusal) {
            throw Error(preset.name + ".set: " + *refusal);
        }
    }
    return presetDirectory;
}

}  // namespace selva
