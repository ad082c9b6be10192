/*
 * Turns an experiment into a plan whose values are parsed once, so that the parameters of a grid
 * point come from copying the base and assigning ready values. recordedPlan builds the base, axes,
 * named points and grid; makeSweepPlan also reads the base file and puts every point through
 * pointParameters, the function that sets up a single point. A value that does not parse, or a
 * point that the run check refuses, ends planning with SweepError.
 */
#include "experiment/sweep_plan.hpp"

#include "experiment/sweep_error.hpp"
#include "model/parameter_text.hpp"
#include "model/regimen_trap.hpp"
#include "model/run_check.hpp"
#include "store/param_file.hpp"

namespace selva {

namespace {

void setBase(SweepPlan& plan, const Experiment& experiment, std::string baseFile) {
    plan.baseFile = std::move(baseFile);
    Colony colony = makeColony();
    loadParameters(plan.baseFile, plan.base, colony);
    for (const auto& [name, value] : experiment.set) {
        if (auto error = setParameter(plan.base, colony, name, value)) {
            throw SweepError(*error);
        }
    }
    // Taken after the `set` entries, so that one which changes the seed bacterium reaches every
    // grid point.
    plan.seed = colony[seedSlot];
}

// Each axis's values read once, for the runs and for the rows.
void setAxes(SweepPlan& plan, const Experiment& experiment) {
    for (const Axis& axis : experiment.vary) {
        auto& values = plan.axisValues.emplace_back(axis.values.size());
        auto& texts = plan.axisTexts.emplace_back();
        for (std::size_t i = 0; i < axis.values.size(); ++i) {
            if (auto error = parseParameterValue(axis.name, axis.values[i], values[i])) {
                throw SweepError(*error);
            }
            // Stays after the parse, which throws on a refused value: the name lookup is
            // dereferenced without a check.
            texts.push_back(typedValue(*findParameterName(axis.name), axis.values[i]));
        }
    }
}

void setNamedPoints(SweepPlan& plan, const Experiment& experiment) {
    for (const NamedPoint& point : experiment.points) {
        auto& values = plan.namedValues.emplace_back(point.set.size());
        for (std::size_t i = 0; i < point.set.size(); ++i) {
            const auto& [name, value] = point.set[i];
            if (auto error = parseParameterValue(name, value, values[i])) {
                throw SweepError(*error);
            }
        }
    }
}

// "grid point 3 (point "short course", mutationOdds=40)"; an unlabelled point by its place.
std::string pointName(const SweepPlan& plan, std::int64_t point) {
    std::vector<std::string> parts;
    if (plan.grid.named > 0) {
        const std::size_t named = plan.grid.namedAt(point);
        const std::string& label = plan.experiment.points[named].label;
        // The index counts from 0 and the message from 1: an unlabelled point at index 2 is shown
        // as "[[point]] 3".
        parts.push_back(label.empty() ? "[[point]] " + std::to_string(named + 1)
                                      : "point \"" + label + "\"");
    }
    const std::vector<std::size_t> values = plan.grid.valuesAt(point);
    for (std::size_t a = 0; a < values.size(); ++a) {
        parts.push_back(plan.experiment.vary[a].name + "=" + plan.axisTexts[a][values[a]]);
    }
    std::string where = "grid point " + std::to_string(point);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        where += (i == 0 ? " (" : ", ") + parts[i];
    }
    return where + (parts.empty() ? "" : ")");
}

// A grid of a billion points takes minutes to check: often enough for a progress report.
constexpr std::int64_t pointsBetweenReports = std::int64_t{1} << 16;

void checkEveryPoint(SweepPlan& plan, const PlanProgress& progress) {
    Parameters scratch;
    Colony colony = makeColony();
    const std::int64_t points = plan.grid.points();
    for (std::int64_t point = 1; point <= points; ++point) {
        // True at points 1, 65537, 131073 and so on, which report 0, 65536 and 131072 points
        // checked.
        if (progress && point % pointsBetweenReports == 1) {
            progress(point - 1, points);
        }
        if (auto error = pointParameters(plan, point, scratch, colony)) {
            throw SweepError(pointName(plan, point) + ": " + *error);
        }
        // The limit is tested before the text is built, so later trapped points cost no message;
        // the count below still includes them.
        if (inRegimenTrap(scratch) && plan.warnings.size() < SweepPlan::warningsKept) {
            plan.warnings.push_back(pointName(plan, point) + ": " + *regimenTrapWarning(scratch));
        }
        plan.trappedPoints += inRegimenTrap(scratch) ? 1 : 0;
    }
    if (progress) {
        progress(points, points);
    }
}

}  // namespace

std::optional<std::string> pointParameters(const SweepPlan& plan, std::int64_t point,
                                           Parameters& parameters, Colony& colony) {
    // The caller may pass the same objects for point after point: parameters and both seed entries
    // are reset here, so no value of the previous point stays behind.
    parameters = plan.base;
    colony[1] = colony[seedSlot] = plan.seed;
    if (plan.grid.named > 0) {
        for (const ParameterValue& value : plan.namedValues[plan.grid.namedAt(point)]) {
            assignParameter(parameters, colony, value);
        }
    }
    // Axis values go in after the named point's, so an axis would win over a named point that sets
    // the same parameter.
    const std::vector<std::size_t> values = plan.grid.valuesAt(point);
    for (std::size_t a = 0; a < values.size(); ++a) {
        assignParameter(parameters, colony, plan.axisValues[a][values[a]]);
    }
    return runPreconditionError(parameters, colony[1]);
}

SweepPlan recordedPlan(Experiment experiment, std::string baseFile, std::uint64_t baseSeed) {
    SweepPlan plan;
    setBase(plan, experiment, std::move(baseFile));
    setAxes(plan, experiment);
    setNamedPoints(plan, experiment);
    // The grid is derived before the experiment is moved into the plan; the other order would read
    // a moved-from object.
    plan.grid = gridOf(experiment);
    plan.experiment = std::move(experiment);
    plan.baseSeed = baseSeed;
    return plan;
}

SweepPlan makeSweepPlan(Experiment experiment, std::uint64_t baseSeed,
                        const PlanProgress& progress) {
    std::string baseFile = experiment.params ? readParameterBytes(*experiment.params) : "";
    SweepPlan plan = recordedPlan(std::move(experiment), std::move(baseFile), baseSeed);
    // Runs on the finished plan, because a refusal is worded from its experiment, grid and axis
    // texts.
    checkEveryPoint(plan, progress);
    return plan;
}

}  // namespace selva
