#include "experiment/sweep_plan.hpp"

#include "experiment/sweep_output.hpp"
#include "model/parameter_names.hpp"
#include "model/parameter_text.hpp"
#include "model/run_check.hpp"
#include "store/run_parameters.hpp"

namespace selva {

std::optional<std::string> pointParameters(const SweepPlan& plan, std::int64_t point,
                                           Parameters& parameters, Colony& colony) {
    parameters = plan.base;
    colony[1] = colony[seedSlot] = plan.seed;
    const std::vector<std::size_t> values = plan.grid.valuesAt(point);
    for (std::size_t a = 0; a < values.size(); ++a) {
        const Axis& axis = plan.experiment.vary[a];
        if (auto error = setParameter(parameters, colony, axis.name, axis.values[values[a]])) {
            return error;
        }
    }
    return runPreconditionError(parameters, colony[1]);
}

SweepPlan makeSweepPlan(Experiment experiment, std::uint64_t baseSeed) {
    SweepPlan plan;
    Colony colony = makeColony();
    loadBaseParameters(experiment.params, plan.base, colony);
    for (const auto& [name, value] : experiment.set) {
        if (auto error = setParameter(plan.base, colony, name, value)) {
            throw SweepError(*error);
        }
    }
    plan.seed = colony[seedSlot];
    plan.grid = gridOf(experiment);
    plan.experiment = std::move(experiment);
    plan.baseSeed = baseSeed;

    Parameters scratch;
    for (std::int64_t point = 1; point <= plan.grid.points(); ++point) {
        if (auto error = pointParameters(plan, point, scratch, colony)) {
            std::string where = "grid point " + std::to_string(point);
            const std::vector<std::size_t> values = plan.grid.valuesAt(point);
            for (std::size_t a = 0; a < values.size(); ++a) {
                const Axis& axis = plan.experiment.vary[a];
                where += (a == 0 ? " (" : ", ") + axis.name + "=" +
                         typedValue(*findParameterName(axis.name), axis.values[values[a]]);
            }
            throw SweepError(where + (values.empty() ? "" : ")") + ": " + *error);
        }
    }
    return plan;
}

}  // namespace selva
