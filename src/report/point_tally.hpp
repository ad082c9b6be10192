#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "report/takeover.hpp"
#include "report/time_course.hpp"
#include "sim/run_outcomes.hpp"

namespace selva {

// What a report keeps of the runs of one grid point: the tally of their outcomes, and their
// time course.
struct PointTally : OutcomeTally {
    std::vector<std::string> values;  // the point's varied values (and label), as written
    TimeCourse course;                // from series.csv, when the sweep has one
    TakeoverTally takeover;           // when runs.csv says when each run was taken over
    // The doses of the point's regimen (0 when the sweep never presses F1), and the runs that
    // the births limit ended with fewer given.
    std::int64_t doseCount = 0;
    std::int64_t birthsLimitBeforeLastDose = 0;
};

// The runs of a sweep directory, tallied by point.
struct SweepTally {
    std::vector<std::string> keyNames;  // runs.csv's columns between seed and end
    std::map<std::int64_t, PointTally> points;
    std::int64_t runsFound = 0;
    std::int64_t runsPlanned = 0;    // from sweep.txt
    std::vector<std::string> files;  // the files read, by name
    bool series = false;             // whether series.csv was read, for the time courses
    bool takeover = false;           // whether runs.csv has resistant_majority_tick
    std::int32_t interval = 1;       // between the series' samples
    std::int64_t horizon = 0;        // the last final tick of any run
};

// Reads a sweep directory's runs.csv, or, before a merge, its shards' runs.K-of-N.csv, once,
// line by line, and beside each its series file when the sweep writes one. SweepError when the
// directory holds no sweep or a row is not one of runs.csv; FileError when a file cannot be read. A
// last line without its LF, which a running sweep may be writing, is left out.
SweepTally tallySweep(const std::string& dir);

}  // namespace selva
