/*
 * Builds the report in one walk over the tally's points, keeping counts and warnings in separate
 * strings so that the warnings follow all the counts.
 */
#include "report/end_counts.hpp"

namespace selva {

namespace {

// A sweep presses no key: its runs end by Esc only at their horizon, `until`.
constexpr const char* endWords[runEnds.size()] = {"extinct", "births limit", "last tick",
                                                  "reached until"};

}  // namespace

std::string endCounts(const SweepTally& tally) {
    std::string text = "runs by how they ended:\n";
    std::string warnings;
    for (const auto& [point, p] : tally.points) {
        text += "point " + std::to_string(point) + ":";
        // The index e picks both the count and its word, so endWords must keep the order of
        // runEnds.
        for (std::size_t e = 0; e < runEnds.size(); ++e) {
            text += (e == 0 ? " " : ", ") + std::to_string(p.ends[e]) + " " + endWords[e];
        }
        text += '\n';
        // Doubling avoids a rounded half: 5 of 10 runs give no warning, 6 of 10 do.
        if (2 * p.birthsLimitBeforeLastDose > p.runs) {
            warnings +=
                "warning: point " + std::to_string(point) + ": " +
                std::to_string(p.birthsLimitBeforeLastDose) + " of " + std::to_string(p.runs) +
                " runs ended at the births limit before the regimen's last dose (of " +
                std::to_string(p.doseCount) + "): the figures at their end are not the regimen's\n";
        }
    }
    return text + warnings;
}

}  // namespace selva
