#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.hpp"

namespace selva {

// One varied parameter: its public name and its values, as texts that setParameter takes (a
// name in code page 437).
struct Axis {
    std::string name;
    std::vector<std::string> values;
};

// A named regimen: one [[point]] table, its label (empty when it has none) and what it sets,
// over [set], as texts that setParameter takes.
struct NamedPoint {
    std::string label;
    std::vector<std::pair<std::string, std::string>> set;  // in the file's order
};

// An experiment file, read and checked: every name is a public name, no name is both set
// and varied, nor set by a point and varied, no list is empty, no label is given twice.
// Whether a value suits the run is checked per grid point.
struct Experiment {
    std::string text;                   // the file's bytes, copied into the output directory
    std::optional<std::string> params;  // the base parameter file, relative to the working
                                        // directory (the file names it relative to itself)
    std::vector<std::pair<std::string, std::string>> set;  // in the file's order
    std::vector<NamedPoint> points;                        // in the file's order
    std::vector<Axis> vary;                                // by name, in byte order
    std::int64_t replicates = 1;
    std::optional<std::uint64_t> seed;
    std::optional<std::int32_t> until;
    std::vector<std::int32_t> regimenAt;
    std::int32_t interval = 5;
    bool stopWhenExtinct = true;
    bool series = true;             // series.csv is written
    bool seriesParameters = false;  // series.csv carries the varied values too
};

// A file that is not a valid experiment; the message starts with "FILE:LINE:COLUMN: " where
// the file shows the place.
class ExperimentError : public Error {
  public:
    using Error::Error;
};

// Reads and checks an experiment file; ExperimentError when it is not valid, FileError
// when it cannot be read.
Experiment readExperiment(const std::string& path);

// The same for text already read; path names it in messages and anchors `params`.
Experiment parseExperiment(std::string_view text, const std::string& path);

}  // namespace selva
