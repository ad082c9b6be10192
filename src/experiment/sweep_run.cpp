#include "experiment/sweep_run.hpp"

#include <optional>

#include "experiment/tidy_csv.hpp"
#include "model/census.hpp"
#include "model/random.hpp"
#include "sim/batch_console.hpp"
#include "sim/run_colony.hpp"

namespace selva {

namespace {

// What a sweep keeps of a run's course: a sample every interval ticks from tick 0, as the run
// log would take (none for an interval of 0), and the first tick at which resistant bacteria are
// most of the living.
class RunRecorder final : public TickObserver {
  public:
    RunRecorder(std::int64_t run, std::int32_t interval, std::vector<std::string> parameterValues,
                std::string& rows)
        : run_(run),
          interval_(interval),
          parameterValues_(std::move(parameterValues)),
          rows_(rows) {}

    void tickEnded(const Run& r) override {
        if (!majorityTick_ && resistantMajority(r.colony, r.state.births, r.state.alive)) {
            majorityTick_ = r.state.tick;
        }
        if (interval_ > 0 && r.state.tick % interval_ == 0) {
            record(r.state, census(r.colony, r.state.births));
        }
    }

    // The final state, unless the last sample already shows it.
    void finish(const RunState& state, const Census& counts) {
        if (!majorityTick_ && 2 * counts.resistant > state.alive) {
            majorityTick_ = state.tick;
        }
        if (interval_ > 0 && lastTick_ != state.tick) {
            record(state, counts);
        }
    }

    std::optional<std::int32_t> majorityTick() const { return majorityTick_; }

  private:
    void record(const RunState& state, const Census& counts) {
        appendSeriesRow(rows_, run_, state, counts, parameterValues_);
        lastTick_ = state.tick;
    }

    std::int64_t run_;
    std::int32_t interval_;
    std::vector<std::string> parameterValues_;  // the varied values, when series.csv has them
    std::string& rows_;
    std::int32_t lastTick_ = -1;
    std::optional<std::int32_t> majorityTick_;
};

// The point's label, if it has one, and its varied values, as written in its rows.
std::vector<std::string> variedValues(const SweepPlan& plan, std::int64_t point) {
    const std::vector<std::size_t> at = plan.grid.valuesAt(point);
    std::vector<std::string> values;
    if (plan.grid.named > 0) {
        values.push_back(plan.experiment.points[plan.grid.namedAt(point)].label);
    }
    for (std::size_t a = 0; a < at.size(); ++a) {
        values.push_back(plan.axisTexts[a][at[a]]);
    }
    return values;
}

// The run's row of runs.csv: its place in the grid, its seed and values, how it ended.
std::string runsRow(const SweepPlan& plan, std::int64_t run, std::uint64_t seed, RunEnd end,
                    const RunState& state, const Census& counts,
                    std::optional<std::int32_t> majorityTick) {
    const std::int64_t point = plan.grid.pointOf(run);
    std::string row;
    appendNumber(row, run);
    appendNumber(row, point);
    appendNumber(row, plan.grid.replicateOf(run));
    row += ',' + std::to_string(seed);
    for (const std::string& value : variedValues(plan, point)) {
        appendField(row, value);
    }
    appendField(row, runEndName(end));
    for (std::int64_t value :
         {std::int64_t{state.tick}, std::int64_t{state.births}, std::int64_t{state.alive},
          std::int64_t{counts.naturalDeaths}, std::int64_t{counts.antibioticDeaths},
          std::int64_t{state.dosesGiven}, std::int64_t{state.antibioticLevel}}) {
        appendNumber(row, value);
    }
    appendCounts(row, counts);
    appendOutcomes(row, state, counts, majorityTick);
    row += '\n';
    return row;
}

}  // namespace

RunRows runOne(const SweepPlan& plan, std::int64_t run, const std::atomic<bool>& stop) {
    const Experiment& e = plan.experiment;
    Parameters params;
    Colony colony = makeColony();
    // Checked when the plan was made.
    static_cast<void>(pointParameters(plan, plan.grid.pointOf(run), params, colony));

    const std::uint64_t seed = runSeed(plan.baseSeed, run);
    RunRows rows;
    RunRecorder recorder(run, e.series ? e.interval : 0,
                         e.seriesParameters ? variedValues(plan, plan.grid.pointOf(run))
                                            : std::vector<std::string>{},
                         rows.series);
    Xoshiro256 generator(0);
    BatchConsole console(seed, e.until, e.regimenAt, &stop);
    RunState state;
    Run r{params, colony, state, generator, console};
    r.observer = &recorder;
    r.stopWhenExtinct = e.stopWhenExtinct;
    const RunEnd end = runColony(r);

    const Census counts = census(colony, state.births);
    recorder.finish(state, counts);
    rows.runs = runsRow(plan, run, seed, end, state, counts, recorder.majorityTick());
    return rows;
}

}  // namespace selva
