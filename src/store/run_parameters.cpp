/*
 * Prepares parameters from a file or the defaults, with assignments applied on top. Loading for a
 * run only reads, and works on the caller's objects. Editing uses objects of its own and opens the
 * file twice: for reading while a refusal is still possible, then for writing once all assignments
 * have passed.
 */
#include "store/run_parameters.hpp"

#include <cerrno>

#include "io/file_error.hpp"
#include "model/parameter_names.hpp"
#include "store/param_file.hpp"

namespace selva {

void loadBaseParameters(const std::optional<std::string>& path, Parameters& parameters,
                        Colony& colony) {
    if (path) {
        ParameterFile file;
        openParameterFileForReading(file, *path);
        loadParameters(file, parameters, colony);
    } else {
        applyDefaults(parameters, colony);
    }
}

std::optional<std::string> loadRunParameters(const std::optional<std::string>& path,
                                             const Assignments& assignments, Parameters& parameters,
                                             Colony& colony) {
    loadBaseParameters(path, parameters, colony);
    return applyAssignments(parameters, colony, assignments, path ? *path : "the defaults");
}

std::optional<std::string> editParameterFile(const std::string& path,
                                             const Assignments& assignments) {
    for (const auto& [name, value] : assignments) {
        // An unknown name passes this loop and is left to applyAssignments.
        const ParameterName* found = findParameterName(name);
        if (found != nullptr && found->runOnly) {
            std::string refusal = name;
            refusal += ": param.dat does not keep it; give it to a run (batch --set ";
            refusal += name;
            refusal += '=';
            refusal += value;
            refusal += ", or an experiment file)";
            return refusal;
        }
    }
    Parameters parameters;
    Colony colony = makeColony();
    // Read-only first, so that a refusal neither creates nor changes the file.
    ParameterFile source;
    try {
        openParameterFileForReading(source, path);
    } catch (const FileError& error) {
        // Only a missing file may count as empty. Any other failure goes on to the caller, or an
        // unreadable file would be replaced by defaults.
        if (error.error() != ENOENT) {
            throw;
        }
    }
    // Not open means missing here, as other failures have left the function.
    if (source.file) {
        loadParameters(source, parameters, colony);
    } else {
        applyDefaults(parameters, colony);
    }
    if (auto error = applyAssignments(parameters, colony, assignments, path)) {
        return error;
    }
    ParameterFile target;
    // This creates a missing file. For an existing one it also gives saveParameters the bytes
    // after record 17 to keep.
    openParameterFile(target, path);
    // The unused fields of the records carry what loading left in the buffer, as at Exit.
    target.buffer = source.buffer;
    saveParameters(target, parameters, colony);
    return std::nullopt;
}

}  // namespace selva
