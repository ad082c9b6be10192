#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/census.hpp"
#include "model/parameters.hpp"
#include "model/run_state.hpp"

namespace selva {

// Tidy CSV: RFC 4180, a header row, LF line ends, no padding. Column names never hold
// user text: a variant is named by its gene and index, its name goes to variants.csv.

// The gene counts of the living: each gene's three variants, then resistance, then those
// in conjugation, which carry no gene count; each group adds up to alive.
std::string countColumns();
void appendCounts(std::string& row, const Census& counts);

// runs.csv's columns: run, point, replicate, seed, then label when the experiment has named
// points, then the varied values, end and the outcomes. Readers find label by its place.
std::string runsHeader(const std::vector<std::string>& variedNames, bool labelled);
// The outcomes derived from a run's end, last in its row: the resistant share of the living
// (resistant / alive; empty when none is alive) and the first tick at which resistant
// bacteria were more than half of them (empty when never).
void appendOutcomes(std::string& row, const RunState& state, const Census& counts,
                    std::optional<std::int32_t> majorityTick);
// Where the final tick stands in a row of runs.csv, counted from 0: after run, point,
// replicate, seed, the label if any, the varied values and end.
std::size_t runsTickField(std::size_t variedCount, bool labelled);

// series.csv's columns, then the names of the varied parameters it carries, if any.
std::string seriesHeader(const std::vector<std::string>& parameterNames);
// Names are held in code page 437; the caller says how they read as UTF-8.
using NameText = std::function<std::string(std::string_view)>;
std::string variantsTable(const Parameters& parameters, const NameText& nameText);

// A field, quoted when it holds a comma, a quote or a line end.
void appendField(std::string& row, std::string_view text);
void appendNumber(std::string& row, std::int64_t value);

// One row of series.csv: the run's state and census at the end of a tick, then the values of
// the varied parameters it carries, if any.
void appendSeriesRow(std::string& rows, std::int64_t run, const RunState& state,
                     const Census& counts, const std::vector<std::string>& parameterValues);

}  // namespace selva
