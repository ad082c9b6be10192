#include "experiment/sweep_columns.hpp"

#include <vector>

#include "experiment/tidy_csv.hpp"

namespace selva {

SweepColumns sweepColumns(const Experiment& experiment) {
    std::vector<std::string> varied;
    for (const Axis& axis : experiment.vary) {
        varied.push_back(axis.name);
    }
    const bool labelled = !experiment.points.empty();
    // series.csv carries what runs.csv has between seed and end: the label, the varied values.
    std::vector<std::string> carried;
    if (experiment.seriesParameters) {
        carried = varied;
        if (labelled) {
            carried.insert(carried.begin(), "label");
        }
    }
    return {runsHeader(varied, labelled), seriesHeader(carried),
            runsTickField(varied.size(), labelled)};
}

}  // namespace selva
