#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/point_tally.hpp"

namespace selva {

// What a report page tells of a sweep besides its figures: where it is and how to run it again.
struct SweepSource {
    std::string dir;          // as the user named it
    std::string experiment;   // the text of the directory's experiment.toml
    std::string version;      // of the program that ran the sweep, from sweep.txt
    std::uint64_t seed = 0;   // the base seed, from sweep.txt
    bool seedInFile = false;  // false when the clock gave it
    bool params = false;      // the experiment names a base parameter file
};

// The record of a sweep directory; SweepError when it holds no sweep.
SweepSource readSweepSource(const std::string& dir);

// How to get the same files again: the command, and what it needs first, a line each.
struct Reproduction {
    std::string command;
    std::vector<std::string> needs;
};
Reproduction reproduction(const SweepSource& source);

// What a page carries as it is: its libraries' scripts and then its own, in the order they run;
// its style; the libraries' licences.
struct PageAssets {
    std::vector<std::string_view> scripts;
    std::string_view style;
    std::string_view licences;
};

// One HTML file that needs nothing else: the figures of summary.csv as a table and, for the
// page's script to chart, as JSON (with the time courses of series_summary.csv), the experiment
// file and the command that reproduces the sweep. Every outside text is escaped. The points'
// time courses share one y scale, unless ownCourseScales gives each its own.
std::string reportPage(const SweepTally& tally, const SweepSource& source, const PageAssets& assets,
                       bool ownCourseScales = false);

// Writes the page as the whole of path, through a ReplacingFile; FileError when it cannot.
void writeReportPage(const std::string& path, const SweepTally& tally, const SweepSource& source,
                     const PageAssets& assets, bool ownCourseScales = false);

}  // namespace selva
