#pragma once

#include <vector>

#include "model/assignments.hpp"

namespace selva::testing {

// Sets a run accepts that the dialogs show only rounded (ticks that are not whole seconds, odds
// that do not divide 100) or cannot show (above 32000, odds above 100, times under a second), or
// whose names a dialog cannot tell apart: what params set, sweeps and presets may store.
struct OffUnitSet {
    const char* what;
    Assignments assignments;  // over the defaults
};

inline const std::vector<OffUnitSet>& offUnitSets() {
    static const std::vector<OffUnitSet> sets = {
        {"division stage 1 off the second", {{"stage1End", "22"}}},
        {"stage lengths off the second", {{"stage2End", "41"}, {"stage3End", "62"}}},
        {"conjugation off the second", {{"conjugationTicks", "21"}}},
        {"conjugation odds that do not divide 100", {{"conjugationOdds", "60"}}},
        {"regimen times off the second", {{"riseTicks", "301"}, {"doseIntervalTicks", "701"}}},
        {"pool times off the second",
         {{"breederPool.1.low", "601"}, {"lifespanPool.2.high", "603"}}},
        {"mutation odds above 100", {{"mutationOdds", "32767"}}},
        {"levels and doses above 32000",
         {{"peakLevel", "32767"},
          {"killLevelNormal", "32001"},
          {"killLevelResistant", "32767"},
          {"doseCount", "32767"}}},
        {"times under a second",
         {{"stage1End", "1"},
          {"stage2End", "2"},
          {"stage3End", "3"},
          {"fallTicks", "4"},
          {"lifespanPool.3.low", "1"},
          {"lifespanPool.3.high", "2"}}},
        {"the largest ticks",
         {{"conjugationTicks", "32767"}, {"stage3End", "32767"}, {"breederPool.1.high", "32767"}}},
        {"motility odds shown as 0 or rounded",
         {{"motilityPool.1.low", "101"},
          {"motilityPool.2.low", "60"},
          {"motilityPool.3.low", "32767"}}},
        {"a blank name", {{"lifespanPool.1.name", ""}}},
        {"the seed's variants share their names",
         {{"lifespanPool.3.name", "Three score and ten"},
          {"motilityPool.1.name", "Rambler"},
          {"seedGenome", "2320"}}},
    };
    return sets;
}

}  // namespace selva::testing
