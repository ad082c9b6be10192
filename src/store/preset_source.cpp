/*
 * Builds a preset's parameter file from its text source. The lines become assignments in the order
 * written, the names go through namesToCodePage437, and editParameterFile then writes the file
 * from the defaults. A malformed line throws, while a refused value comes back as a message.
 */
#include "store/preset_source.hpp"

#include <fcntl.h>

#include <filesystem>

#include "io/file.hpp"
#include "io/file_error.hpp"
#include "io/line_reader.hpp"
#include "model/parameter_text.hpp"
#include "model/shown_text.hpp"
#include "store/presets.hpp"
#include "store/run_parameters.hpp"

namespace selva {

Assignments readPresetSource(const std::string& path) {
    const File file = openRegular(path, O_RDONLY);
    LineReader lines{file};
    Assignments assignments;
    std::size_t number = 0;
    while (const std::optional<Line> line = lines.next()) {
        // Counted before the skip below, so that the number in an error is the line's place in the
        // file.
        ++number;
        if (line->text.empty() || line->text.front() == '#') {
            continue;
        }
        const auto assignment = splitAssignment(line->text);
        if (!assignment) {
            throw PresetIndexError(path + ":" + std::to_string(number) +
                                   ": not NAME=VALUE: " + shownText(line->text));
        }
        assignments.push_back(*assignment);
    }
    return assignments;
}

std::optional<std::string> makePresetFile(const std::string& source, const std::string& dat) {
    Assignments assignments = readPresetSource(source);
    // Done before the removal, so that a refusal here leaves the old file in place.
    if (auto refusal = namesToCodePage437(assignments)) {
        return refusal;
    }
    std::error_code error;
    // Removing a file that does not exist sets no error, so a first build passes.
    std::filesystem::remove(dat, error);
    if (error) {
        throw FileError(dat, error.value());
    }
    return editParameterFile(dat, assignments);
}

}  // namespace selva
