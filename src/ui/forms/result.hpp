#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/census.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/form_table.hpp"

namespace selva {

// Percentages of the living per gene variant (indices are variant - 1), and with and without
// resistance.
struct GeneShares {
    std::array<int, 3> lifespan{};
    std::array<int, 3> breeder{};
    std::array<int, 3> motility{};
    int resistant = 0;
    int notResistant = 0;

    bool operator==(const GeneShares&) const = default;
};

GeneShares geneShares(int alive, const Census& counts);

struct Caption {
    std::string control;
    std::string text;

    bool operator==(const Caption&) const = default;
};

// The analysis's first line: the ticks at which the regimen started, each with its seconds;
// empty when it never did.
std::string regimenLine(const RunState& run);
// The line below it: the run's seed, which replays the run.
std::string seedLine(const RunState& run);

// How the run ended and when: the end's name for "Ended by:", and the line "Ended at tick T
// (S s)", whose tick `--until` takes to end a replay there; both empty before any run.
std::string endName(const std::optional<RunEnding>& ending);
std::string endLine(const RunState& run, const std::optional<RunEnding>& ending);

// What the analysis form's load step writes into its labels, from the colony the last run left.
std::vector<Caption> resultCaptions(const Program& program);

// The analysis form `Result`, shown modally after each run; its OK (Enter or Esc) puts the seed
// back into colony entry 1.
FormDefinition resultForm(Program& program);

}  // namespace selva
