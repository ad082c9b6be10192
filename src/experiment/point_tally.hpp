#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "experiment/intervals.hpp"
#include "experiment/time_course.hpp"

namespace selva {

// The ends a run can have, in the order a report shows them.
inline constexpr std::array<const char*, 4> runEnds = {"extinct", "births-limit", "last-tick",
                                                       "esc"};

// One run's outcomes, as its row of runs.csv gives them.
struct RunOutcome {
    std::size_t end = 0;  // its place in runEnds
    std::int64_t tick = 0;
    std::int64_t births = 0;
    std::int64_t alive = 0;
    std::int64_t naturalDeaths = 0;
    std::int64_t antibioticDeaths = 0;
    std::int64_t doses = 0;
    std::int64_t resistant = 0;
};

// What a report keeps of the runs of one grid point: counts and running moments, and the
// ticks of extinction counted by tick (at most one entry per tick of a run), never the runs.
struct PointTally {
    std::vector<std::string> values;  // the point's varied values (and label), as written
    std::int64_t runs = 0;
    std::array<std::int64_t, runEnds.size()> ends{};
    std::int64_t resistantMajority = 0;  // runs whose living are more than half resistant
    Moments tick, births, alive, naturalDeaths, antibioticDeaths, doses;
    Moments resistantShare;  // over the runs with any bacterium alive at the end
    std::map<std::int64_t, std::int64_t> extinctionTicks;
    TimeCourse course;  // from series.csv, when the sweep has one

    void add(const RunOutcome& run);
    // The median tick of extinction; for at least one extinct run.
    double medianExtinctionTick() const;
};

// The runs of a sweep directory, tallied by point.
struct SweepTally {
    std::vector<std::string> keyNames;  // runs.csv's columns between seed and end
    std::map<std::int64_t, PointTally> points;
    std::int64_t runsFound = 0;
    std::int64_t runsPlanned = 0;    // from sweep.txt
    std::vector<std::string> files;  // the files read, by name
    bool series = false;             // whether series.csv was read, for the time courses
    std::int32_t interval = 1;       // between the series' samples
    std::int64_t horizon = 0;        // the last final tick of any run
};

// Reads a sweep directory's runs.csv, or, before a merge, its shards' runs.K-of-N.csv, once,
// line by line, and beside each its series file when the sweep writes one. SweepError when the
// directory holds no sweep or a row is not one of runs.csv; FileError when a file cannot be read. A
// last line without its LF, which a running sweep may be writing, is left out.
SweepTally tallySweep(const std::string& dir);

}  // namespace selva
