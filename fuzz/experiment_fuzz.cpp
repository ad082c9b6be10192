// The experiment-file reader of `selvagorium sweep`, and for a file it accepts on the built-in
// parameters, the sweep's plan: every grid point it lets through must be a run that may start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "experiment/experiment_file.hpp"
#include "experiment/grid.hpp"
#include "experiment/sweep_error.hpp"
#include "experiment/sweep_plan.hpp"
#include "fuzz_check.hpp"

namespace {

// Checking a grid point is cheap, but a plan checks all of them.
constexpr std::int64_t maxPoints = 512;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selva;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Experiment experiment;
    try {
        experiment = parseExperiment(text, "fuzz.toml");
    } catch (const ExperimentError& error) {
        const std::string_view message = error.what();
        fuzz::check(message.rfind("fuzz.toml:", 0) == 0 && message.size() > 10,
                    "a refusal names the file and says why");
        return 0;
    }
    fuzz::check(experiment.text == text, "the file's bytes are kept whole");
    fuzz::check(experiment.replicates >= 1, "at least one replicate");
    // A base parameter file would be read from the file system.
    if (experiment.params) {
        return 0;
    }
    const std::optional<std::int64_t> runs = runCountWithin(experiment, maxPoints);
    if (!runs) {
        return 0;
    }
    SweepPlan plan;
    try {
        plan = makeSweepPlan(experiment, 1);
    } catch (const SweepError&) {
        return 0;
    }
    fuzz::check(plan.grid.runs() == *runs, "the plan holds every run");
    for (std::int64_t point = 1; point <= plan.grid.points(); ++point) {
        Parameters params;
        Colony colony = makeColony();
        fuzz::check(!pointParameters(plan, point, params, colony), "a planned point is accepted");
    }
    return 0;
}
