#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ui/forms/program.hpp"
#include "ui/forms/run_host.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// Every preset of dir as a lesson of the menus, in the index's order. A broken installation
// leaves the menus without them and says why in lessonsRefusal; a preset that a run refuses is
// left out.
void readLessons(Program& program, const std::filesystem::path& dir);

// The lessons of dir on offer and, when one is named at start-up, its values as the start's and
// it as the lesson in use, for every front end; why the named one cannot be had, if it cannot.
[[nodiscard]] std::optional<std::string> startLessons(Program& program,
                                                      const std::filesystem::path& dir,
                                                      const std::optional<std::string>& named);

// What the main window says of the lesson in use: its name and what the class will see.
std::string lessonLine(const Lesson& lesson);

// The Lessons dialog, modal: the lesson presets in their order and the chosen one's description.
// OK sets the parameters and the seed to the lesson's, as Default sets them to the built-in ones,
// and makes it the lesson in use, which the host is told; Cancel leaves everything as it was.
FormDefinition lessonsForm(Program& program, RunHost& host);

}  // namespace selva
