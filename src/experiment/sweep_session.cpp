#include "experiment/sweep_session.hpp"

#include "experiment/sweep_directory.hpp"
#include "experiment/tidy_csv.hpp"
#include "model/cp437.hpp"
#include "model/random.hpp"

namespace selva {

namespace {

// Grids larger than this are refused unless the limit is lifted.
constexpr std::int64_t runLimit = 1'000'000;
// Far beyond any sweep a machine finishes, and small enough for 64-bit run counts.
constexpr std::int64_t liftedRunLimit = 2'147'483'647;

std::int64_t runCountOf(const SessionOptions& options, const Experiment& experiment) {
    const std::int64_t limit = options.noRunLimit ? liftedRunLimit : runLimit;
    const auto runs = runCountWithin(experiment, limit);
    if (!runs) {
        throw SweepError(
            options.experiment + ": the grid has more than " + std::to_string(limit) +
            (options.noRunLimit ? " runs" : " runs; --no-run-limit runs it all the same"));
    }
    return *runs;
}

void checkShardSeed(const SessionOptions& options, const Experiment& experiment) {
    if (options.shard && !experiment.seed) {
        throw SweepUsageError(
            "--shard needs a fixed seed in the experiment's [run] table, so that every shard "
            "draws the same runs");
    }
}

// Below this, checking the grid takes about a second at most: nothing to say meanwhile.
constexpr std::int64_t pointsWorthNoting = 1'000'000;

// A line at each tenth of a large grid's check, which comes before the first run.
PlanProgress planNotes(const std::string& path, const SessionNote& note) {
    return
        [&note, path, shown = std::int64_t{-1}](std::int64_t checked, std::int64_t points) mutable {
            const std::int64_t tenth = checked * 10 / points;
            if (points >= pointsWorthNoting && tenth != shown) {
                shown = tenth;
                note("sweep: checking the " + std::to_string(points) + " grid points of " + path +
                     " before the first run: " + std::to_string(tenth * 10) + "%");
            }
        };
}

// A point that the run check refuses is the experiment file's fault: name the file.
SweepPlan planOf(const std::string& path, Experiment experiment, const SessionNote& note) {
    try {
        return makeSweepPlan(std::move(experiment), 0, planNotes(path, note));
    } catch (const SweepError& error) {
        throw SweepError(path + ": " + error.what());
    }
}

void checkResumable(const std::string& dir, const SweepRecord& old, const SweepRecord& record) {
    if (old.experiment != record.experiment) {
        throw SweepError(dir + " holds another experiment's sweep; cannot resume it");
    }
    if (old.params != record.params) {
        throw SweepError(dir +
                         " holds a sweep on other base parameters (the parameter file has "
                         "changed); cannot resume it");
    }
}

// The file's seed; resuming, the one the directory recorded; else the clock's, shown so that
// the sweep can be run again.
std::uint64_t baseSeedOf(const Experiment& experiment, const std::optional<SweepRecord>& resumed,
                         const SessionNote& note) {
    if (experiment.seed) {
        return *experiment.seed;
    }
    if (resumed) {
        return resumed->seed;
    }
    const std::uint64_t seed = clockSeed();
    note("seed: " + std::to_string(seed));
    return seed;
}

std::string runsOfShard(std::int64_t runs, const std::optional<Shard>& shard) {
    std::string text = std::to_string(runs) + (runs == 1 ? " run" : " runs");
    if (shard) {
        text += " of shard " + std::to_string(shard->index) + "/" + std::to_string(shard->count);
    }
    return text;
}

// What a resume keeps and redoes, or why it starts again.
std::string resumeNote(const SessionOptions& options, bool recorded, const SweepSession& session) {
    const std::string& dir = options.dir;
    if (!recorded) {
        return "sweep: " + dir + " holds no sweep to resume; starting from run 1";
    }
    if (!session.files.missing.empty()) {
        std::string names = session.files.missing.front();
        if (session.files.missing.size() > 1) {
            names += " or " + session.files.missing.back();
        }
        return "sweep: no " + names + " in " + dir + "; starting again from run 1";
    }
    const std::int64_t done = session.files.runsDone;
    if (done == session.runs) {
        return "sweep: all " + runsOfShard(session.runs, session.shard) + " done; nothing to redo";
    }
    const std::int64_t next = session.shard.value_or(Shard{}).run(done);
    return "sweep: " + std::to_string(done) + " of " + runsOfShard(session.runs, session.shard) +
           " done; going on from run " + std::to_string(next);
}

}  // namespace

SweepSession openSweepSession(const SessionOptions& options, const SessionNote& note) {
    Experiment experiment = readExperiment(options.experiment);
    const std::int64_t runs = runCountOf(options, experiment);
    checkShardSeed(options, experiment);
    SweepSession session;
    session.shard = options.shard;
    session.runs = options.shard.value_or(Shard{}).runsOf(runs);
    session.plan = planOf(options.experiment, std::move(experiment), note);
    const SweepPlan& plan = session.plan;

    if (options.dir.empty()) {
        throw SweepUsageError("--out needs a directory name");
    }
    makeSweepDirectory(options.dir);
    session.lock = lockSweepDirectory(options.dir, options.shard);
    if (!session.lock.held()) {
        note("sweep: " + unlockedNote(options.dir));
    }

    SweepRecord record{plan.experiment.text, plan.baseFile, options.version, 0, runs};
    std::optional<FileLock> setUp(lockSweepSetUp(options.dir));
    std::optional<SweepRecord> old = readSweepRecord(options.dir);
    if (options.resume && old) {
        checkResumable(options.dir, *old, record);
    }
    const bool recorded = options.resume && old;
    record.seed = session.plan.baseSeed =
        baseSeedOf(plan.experiment, recorded ? old : std::nullopt, note);

    prepareSweepDirectory(options.dir, record, variantsTable(plan.base, cp437::toUtf8),
                          options.replace);
    setUp.reset();
    // Rows found without a record may be of another seed: only a recorded sweep goes on.
    session.files =
        openSweepFiles(options.dir, plan.experiment, plan.baseSeed, options.shard, recorded);
    if (options.resume) {
        note(resumeNote(options, recorded, session));
    }
    return session;
}

std::int64_t runSweepSession(SweepSession& session, unsigned jobs, std::atomic<bool>& stop,
                             const SweepProgress& progress) {
    const std::int64_t done =
        runSweep(session.plan, {jobs, session.shard}, session.files, stop, progress);
    closeSweepFiles(session.files);
    return done;
}

}  // namespace selva
