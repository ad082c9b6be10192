#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ui/forms/program.hpp"
#include "ui/forms/run_host.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

// Why the current parameters cannot be run, in the words a run's message box gives.
std::optional<std::string> runRefusal(const Program& program);

// The F1 ticks of the lesson in use; none without one.
std::span<const std::int32_t> lessonRegimen(const Program& program);

// Run Colony: the run check, the run on the host's screen with the main window and the calling
// form hidden, then the main window and the analysis. A given seed replays that run; without
// one, the host's console gives it. A replay of a run that stopped when the colony died out
// stops there too. Whether the run took place.
bool runColonyCommand(Ui& ui, Program& program, RunHost& host,
                      std::optional<std::uint64_t> seed = std::nullopt,
                      bool stopWhenExtinct = false);

}  // namespace selva
