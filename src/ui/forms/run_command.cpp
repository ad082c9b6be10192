#include "ui/forms/run_command.hpp"

#include <utility>

#include "model/run_check.hpp"
#include "sim/notice.hpp"
#include "sim/run_colony.hpp"
#include "sim/run_history.hpp"

namespace selva {

namespace {

// The run has gone back to the 80 x 25 screen when it tells why it ended: the forms show it.
class FormsNotice final : public Notice {
  public:
    explicit FormsNotice(Ui& ui) : ui_(ui) {}
    void show(std::string_view text) override { ui_.messageBox(text); }

  private:
    Ui& ui_;
};

// The host's console with another seed: the run that a seed names, shown again.
class SeededConsole final : public ForwardingConsole {
  public:
    SeededConsole(Console& to, std::uint64_t seed) : ForwardingConsole(to), seed_(seed) {}

    std::uint64_t runSeed() override { return seed_; }

  private:
    std::uint64_t seed_;
};

// The Output file dialog stores its check box before it checks the interval, so a refused
// first interval leaves the log on without one: such a run would write no log.
std::optional<std::string> runLogError(const Parameters& params) {
    if (params.outputEnabled == 1 && params.outputIntervalTicks < 1) {
        return "The output file is enabled but has no interval yet: give one in the Output file "
               "dialog.";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> runRefusal(const Program& program) {
    if (auto error = runPreconditionError(program.params, program.colony[1])) {
        return error;
    }
    return runLogError(program.params);
}

std::span<const std::int32_t> lessonRegimen(const Program& program) {
    return program.lesson ? std::span<const std::int32_t>(program.lesson->regimenAt)
                          : std::span<const std::int32_t>();
}

bool runColonyCommand(Ui& ui, Program& program, RunHost& host, std::optional<std::uint64_t> seed,
                      bool stopWhenExtinct) {
    if (const auto error = runRefusal(program)) {
        ui.messageBox(*error);
        return false;
    }
    RunScreen screen =
        host.openRun(lessonRegimen(program), program.lesson ? program.lesson->pace : 1);
    if (!screen.console) {
        ui.messageBox(screen.refusal);
        return false;
    }
    ui.hide("penmen");
    ui.hide();
    // The seed's timers are drawn before the run reseeds: from the first state, as in batch.
    program.random = Xoshiro256{0};
    std::optional<SeededConsole> seeded;
    if (seed) {
        seeded.emplace(*screen.console, *seed);
    }
    Console& console = seeded ? static_cast<Console&>(*seeded) : *screen.console;
    Run run{program.params, program.colony, program.state,
            program.random, console,        &program.output};
    HistoryRecorder recorder;
    run.observer = &recorder;
    FormsNotice notice{ui};
    run.notice = &notice;
    run.regimenAt = screen.regimenAt;
    run.stopWhenExtinct = stopWhenExtinct;
    const RunEnd end = runColony(run);
    const std::optional<std::int32_t> until = host.script(lessonRegimen(program)).until;
    program.lastEnd = RunEnding{end, end == RunEnd::esc && until == program.state.tick};
    recorder.finish(run);
    program.lastRun = std::move(recorder.history());
    console.setScreen(Console::formsRows);
    seeded.reset();
    screen.console.reset();
    ui.show("penmen");
    ui.show("Result", ShowMode::modal);
    return true;
}

}  // namespace selva
