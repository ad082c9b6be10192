#pragma once

#include <optional>
#include <string>

#include "model/assignments.hpp"
#include "model/colony.hpp"
#include "model/parameters.hpp"

namespace selva {

// The file at path (never written), or the built-in defaults without one; no run check.
// FileError when the file cannot be read.
void loadBaseParameters(const std::optional<std::string>& path, Parameters& parameters,
                        Colony& colony);

// The parameters a run starts from: the file at path (never written; the built-in defaults
// without one), then the assignments, then the run check, as applyAssignments. colony comes
// from makeColony. FileError when the file cannot be read; otherwise the first refusal.
[[nodiscard]] std::optional<std::string> loadRunParameters(const std::optional<std::string>& path,
                                                           const Assignments& assignments,
                                                           Parameters& parameters, Colony& colony);

// Edits a parameter file as the program's dialogs and its Exit would: loads it (a missing
// file as an empty one, which gives the defaults), applies the assignments, runs the run
// check, and only when all pass writes it, created when missing. A run's own parameter, which
// the file does not keep, is refused. On a refusal the file is
// not touched and the message is returned; FileError when it cannot be read or written.
[[nodiscard]] std::optional<std::string> editParameterFile(const std::string& path,
                                                           const Assignments& assignments);

}  // namespace selva
