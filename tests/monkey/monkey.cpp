// The whole program of forms, in process, under a seeded stream of random keys, clicks and
// resizes, with runs started and ended and Exit now and then, each start from the last one's
// param.dat, a preset or a set the dialogs cannot show exactly; its invariants are checked after
// every event. A failure names the seed and the event, and the same arguments replay it.
//   selva_monkey [--seed S] [--events N]      (defaults: seed 1, 100000 events)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/assignments.hpp"
#include "model/cp437.hpp"
#include "model/parameters.hpp"
#include "model/run_check.hpp"
#include "monkey/random_keys.hpp"
#include "run_keys/key_queue.hpp"
#include "run_keys/run_pace.hpp"
#include "screen/canvas.hpp"
#include "sim/run_script.hpp"
#include "store/param_file.hpp"
#include "support/off_unit_sets.hpp"
#include "support/temp_directory.hpp"
#include "term/forms_key_decoder.hpp"
#include "term/key_decoder.hpp"
#include "term/mouse_click.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/lessons.hpp"
#include "ui/toolkit/desktop.hpp"
#include "ui/toolkit/form_state.hpp"
#include "ui/toolkit/geometry.hpp"
#include "ui/toolkit/menu_bar.hpp"

namespace selva::monkey {
namespace {

namespace fs = std::filesystem;

constexpr TerminalSize formsSize{80, 25};
constexpr TerminalSize runSize{80, 50};
// A run that no key has ended by then is ended, so that a slow-breeding set costs little.
constexpr std::int32_t longestRun = 3000;

class Failure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void require(bool holds, const std::string& what) {
    if (!holds) {
        throw Failure(what);
    }
}

// The events sent so far, against the number asked for.
struct Budget {
    long long sent = 0;
    long long limit = 0;
    bool spent() const { return sent >= limit; }
};

// The forms' terminal: random reads decoded as the real terminal decodes them; the invariants
// are checked each time the program asks for the next event, that is, after the last one.
class MonkeyTerminal final : public Terminal {
  public:
    MonkeyTerminal(RandomKeys& keys, Budget& budget) : keys_(keys), budget_(budget) {}

    std::function<void()> afterEvent;
    std::function<void(const Event&)> beforeEvent;
    std::optional<Canvas> screen;
    bool inputEnded = false;

    void present(const Canvas& shown, std::optional<CursorAt> cursor) override {
        if (cursor) {
            require(cursor->row >= 0 && cursor->row < formsSize.rows && cursor->column >= 0 &&
                        cursor->column < formsSize.columns,
                    "the text cursor is on the screen");
        }
        screen = shown;
    }

    Event nextEvent() override {
        afterEvent();
        const FormsKeyDecoder::Read read = [this] { return keys_.read(); };
        for (;;) {
            if (const std::optional<FormsInput> input = decoder_.next(read, now_)) {
                if (const std::optional<Event> event = toEvent(*input)) {
                    beforeEvent(*event);
                    return *event;
                }
                continue;
            }
            if (budget_.spent()) {
                inputEnded = true;
                return {Event::Kind::quit, {}, {}};
            }
            keys_.burst(false);
            budget_.sent += 1;
            // Each burst comes a keystroke after the one before.
            now_ += std::chrono::seconds(1);
        }
    }

    // The random keys come at once: a watch sees one each time it looks.
    std::optional<Event> pollEvent(int) override { return nextEvent(); }

    void beep() override {}

  private:
    std::optional<Event> toEvent(const FormsInput& input) const {
        switch (input.kind) {
            case FormsInput::Kind::key:
                return Event{Event::Kind::key, input.key, {}};
            case FormsInput::Kind::resize:
                return Event{Event::Kind::resize, {}, {}};
            case FormsInput::Kind::mouse:
                if (const std::optional<MouseClick> click =
                        clickOn(formsSize, keys_.size(), input.mouse)) {
                    return Event{Event::Kind::mouse, {}, *click};
                }
                return std::nullopt;
            case FormsInput::Kind::ignored:
            case FormsInput::Kind::undecoded:
                return std::nullopt;
        }
        return std::nullopt;
    }

    RandomKeys& keys_;
    Budget& budget_;
    FormsKeyDecoder decoder_{0x20D};
    FormsKeyDecoder::Clock::time_point now_{};
};

// A run's console: a virtual clock, and the same random reads through the run's decoder, pace
// and key queue, a burst now and then between ticks.
class MonkeyConsole final : public Console {
  public:
    MonkeyConsole(RandomKeys& keys, Budget& budget, std::span<const std::int32_t> regimenAt)
        : keys_(keys),
          budget_(budget),
          script_{std::nullopt, std::nullopt, {regimenAt.begin(), regimenAt.end()}} {}

    void setScreen(int rows) override {
        require(rows == 25 || rows == 50, "a run's screen is 25 or 50 rows");
        rows_ = rows;
    }
    void put(int row, int column, std::string_view text, Pen pen) override {
        require(row >= 1 && row <= rows_ && column >= 1 &&
                    column + static_cast<int>(text.size()) - 1 <= runSize.columns,
                "a run writes inside its screen");
        require(pen.fg < 16 && pen.bg < 16, "a run writes in PC colours");
    }
    void present() override {}
    Key readKey(std::int32_t tick) override {
        if (tick >= longestRun) {
            return Key::esc;
        }
        if (keys_.oneIn(8) && !budget_.spent()) {
            keys_.burst(true);
            budget_.sent += 1;
        }
        const KeyDecoder::Read read = [this] { return keys_.read(); };
        const auto readAt = KeyDecoder::Clock::time_point{} +
                            std::chrono::duration_cast<KeyDecoder::Clock::duration>(
                                std::chrono::duration<double>(now_));
        while (const std::optional<Press> press = decoder_.next(read, readAt)) {
            if (!pace_.take(*press, now_)) {
                queue_.push(*press);
            }
        }
        if (budget_.spent()) {
            queue_.endInput();
        }
        return queue_.pop();
    }
    bool escNext() override { return queue_.escNext(); }
    void setF1Trap(bool armed) override { queue_.setF1Trap(armed); }
    bool takeF1(std::int32_t tick, Boundary at) override {
        return scriptedF1(script_, tick, at) || (at == Boundary::afterEscCheck && queue_.takeF1());
    }
    void setPrompt(std::string_view) override {}
    double clock() override { return now_; }
    void waitForInput(double deadline) override { now_ = deadline > now_ ? deadline : now_; }
    std::uint64_t runSeed() override { return keys_.below(~0ULL); }

  private:
    RandomKeys& keys_;
    Budget& budget_;
    RunScript script_;  // a lesson's F1 ticks
    KeyDecoder decoder_;
    KeyQueue queue_;
    RunPace pace_;
    double now_ = 0;
    int rows_ = 25;
};

// Lends a console to each run, or refuses, as the real terminal does, when it is too small.
class MonkeyHost final : public RunHost {
  public:
    MonkeyHost(RandomKeys& keys, Budget& budget, const Program& program)
        : keys_(keys), budget_(budget), program_(program) {}

    int runs = 0;

    RunScreen openRun(std::span<const std::int32_t> lessonRegimen, int) override {
        const std::optional<std::string> refusal =
            runPreconditionError(program_.params, program_.colony[1]);
        require(!refusal, "a run started on a set that a run refuses: " + refusal.value_or(""));
        if (!fits(keys_.size(), runSize)) {
            return {nullptr, sizeMessage(runSize, keys_.size())};
        }
        ++runs;
        return {std::make_unique<MonkeyConsole>(keys_, budget_, lessonRegimen),
                {},
                {lessonRegimen.begin(), lessonRegimen.end()}};
    }

    // Repeated runs end by the same tick as the others, and a couple of them drive the forms
    // that follow as well as many.
    RunScript script(std::span<const std::int32_t> lessonRegimen) const override {
        RunScript script = RunHost::script(lessonRegimen);
        script.until = longestRun;
        return script;
    }
    void runHeadless(std::size_t count, const HeadlessJob& job,
                     const HeadlessWatch& watch) override {
        RunHost::runHeadless(std::min<std::size_t>(count, 2), job, watch);
    }

  private:
    RandomKeys& keys_;
    Budget& budget_;
    const Program& program_;
};

// Whether two sets and seeds are the same, but motility's high, which nothing sets, and unless
// asked the run-log settings, which param.dat does not keep.
bool sameSet(const Parameters& a, const Bacterium& seedA, const Parameters& b,
             const Bacterium& seedB, bool withLog) {
    Parameters x = a;
    Parameters y = b;
    for (std::size_t v = 0; v < 3; ++v) {
        x.motilityPool[v].high = y.motilityPool[v].high = 0;
    }
    if (!withLog) {
        x.outputEnabled = y.outputEnabled = x.outputIntervalTicks = y.outputIntervalTicks = 0;
    }
    return x == y && seedA.position == seedB.position && seedA.genome == seedB.genome;
}

// One start of the program, from Intro to Exit or to the end of the events.
class Session {
  public:
    Session(RandomKeys& keys, Budget& budget)
        : terminal_(keys, budget), host_(keys, budget, program_) {
        terminal_.afterEvent = [this] { check(); };
        terminal_.beforeEvent = [this](const Event& event) { noteTakers(event); };
        readLessons(program_, SELVA_BUILD_PRESET_DIR);
        addProgramForms(desktop_, program_, host_);
    }

    // Whether the session ended with Exit.
    bool play() {
        desktop_.show("Intro", ShowMode::modeless);
        desktop_.run();
        check();
        if (terminal_.inputEnded) {
            return false;
        }
        require(desktop_.quitting(), "the program ends only by Exit or at the end of input");
        checkSaved();
        return true;
    }

    int runs() const { return host_.runs; }

  private:
    void check() {
        checkScreen();
        checkParameters();
    }

    // The active form's caption on its top border, unless one of the main window's menus is
    // open over it.
    void checkScreen() {
        const std::string active = desktop_.activeForm();
        if (active.empty() || !terminal_.screen) {
            return;
        }
        const FormTable& table = desktop_.load(active).table();
        std::string top;  // the screen's row from 0, in code page 437
        for (int column = 1; column <= Canvas::columns; ++column) {
            top += static_cast<char>(terminal_.screen->at(table.top + 1, column).code);
        }
        require(top.find(table.caption) != std::string::npos || dropOver(table.top),
                "the active form " + active + " is not drawn: its top row is \"" +
                    cp437::toUtf8(top) + "\"");
    }

    // Whether one of the main window's menus is drawn open across the screen's row (from 0): a
    // drop-down lies over every window, and stays open as long as the keys miss it, which with
    // clicks lost on a terminal too small for the forms may be many events.
    bool dropOver(int row) {
        if (!desktop_.isShown("penmen")) {
            return false;
        }
        const FormState& main = desktop_.load("penmen");
        for (int title = 0; title < static_cast<int>(menuTitles(main).size()); ++title) {
            const Rect drop = dropRect(main, title);
            const auto at = [&](int column) {
                return terminal_.screen->at(drop.row + 1, drop.column + column + 1).code;
            };
            if (at(0) == 218 && at(drop.width - 1) == 191 && row >= drop.row &&
                row < drop.row + drop.height) {
                return true;
            }
        }
        return false;
    }

    // The set changes only as a whole: when a dialog that took the event closes on OK, or to the
    // defaults. Two dialogs write one value before they check the rest, and keep it when a check
    // refuses: Seed the genome, Interval the check box.
    void checkParameters() {
        const Bacterium& seed = program_.colony[seedSlot];
        const auto same = [](const Parameters& a, const Bacterium& seedA, const Parameters& b,
                             const Bacterium& seedB) { return sameSet(a, seedA, b, seedB, true); };
        if (before_ && !same(before_->params, before_->seed, program_.params, seed)) {
            Parameters defaults;
            Colony colony = makeColony();
            applyDefaults(defaults, colony);
            bool allowed = sameSet(defaults, colony[seedSlot], program_.params, seed, false);
            Bacterium oldGenome = before_->seed;
            oldGenome.genome = seed.genome;
            Parameters oldEnabled = before_->params;
            oldEnabled.outputEnabled = program_.params.outputEnabled;
            std::string takers;
            for (const Taker& taker : before_->takers) {
                const bool closed = !desktop_.isShown(taker.form);
                require(!closed || !taker.unedited,
                        taker.form + " closed with no field edited, yet changed the set");
                const bool seedGenomeFirst =
                    taker.form == "Seed" && same(before_->params, oldGenome, program_.params, seed);
                const bool checkBoxFirst = taker.form == "Interval" &&
                                           same(oldEnabled, before_->seed, program_.params, seed);
                allowed = allowed || closed || seedGenomeFirst || checkBoxFirst;
                takers += (takers.empty() ? "" : " or ") + taker.form;
            }
            require(allowed, "the parameters changed while " +
                                 (takers.empty() ? std::string("no form") : takers) +
                                 " stayed open");
        }
        before_ = Snapshot{program_.params, seed, {}};
    }

    // The forms the event may go to: a key to the active form; a click to the window on top
    // where it lands, which the toolkit brings forward and acts on at once, so to any modeless
    // window there unless a modal form holds the input.
    void noteTakers(const Event& event) {
        const std::string active = desktop_.activeForm();
        if (!before_ || active.empty()) {
            return;
        }
        std::vector<std::string> forms{active};
        if (event.kind == Event::Kind::mouse && event.mouse.released &&
            !desktop_.load(active).modal) {
            for (const char* form : {"penmen", "Seed", "Interval"}) {
                if (form != active && desktop_.isShown(form) &&
                    formRect(desktop_.load(form).table())
                        .contains(event.mouse.row, event.mouse.column)) {
                    forms.emplace_back(form);
                }
            }
        }
        for (const std::string& form : forms) {
            before_->takers.push_back({form, unedited(form)});
        }
    }

    // Whether the form is a dialog none of whose controls changed since it loaded: its OK then
    // keeps the set as it was. Not Seed: Default while it is open changes what it was loaded
    // with, and its OK stores the dialog's values again.
    bool unedited(const std::string& form) {
        if (form != "Genes" && form != "Penv" && form != "Other" && form != "Interval") {
            return false;
        }
        for (const ControlState& control : desktop_.load(form).controls) {
            if (control.edited) {
                return false;
            }
        }
        return true;
    }

    // After Exit, param.dat reads back as the values the program held.
    void checkSaved() {
        require(fs::file_size(program_.paramPath) == 17 * paramRecordSize,
                "param.dat is 408 bytes");
        ParameterFile file;
        openParameterFileForReading(file, program_.paramPath);
        Parameters saved;
        Colony colony = makeColony();
        loadParameters(file, saved, colony);
        require(sameSet(saved, colony[seedSlot], program_.params, program_.colony[seedSlot], false),
                "param.dat reloads to the values shown");
    }

    struct Taker {
        std::string form;
        bool unedited = false;
    };
    struct Snapshot {
        Parameters params;
        Bacterium seed;
        std::vector<Taker> takers;  // of the event that came next
    };

    Program program_;
    MonkeyTerminal terminal_;
    MonkeyHost host_;
    Desktop desktop_{terminal_};
    std::optional<Snapshot> before_;
};

// Where a session starts: half the time from the last one's param.dat, else from a preset or a
// set that the dialogs cannot show exactly.
void chooseStart(RandomKeys& keys) {
    if (keys.oneIn(2)) {
        return;
    }
    std::vector<fs::path> presets;
    for (const fs::directory_entry& entry : fs::directory_iterator(SELVA_BUILD_PRESET_DIR)) {
        if (entry.path().extension() == ".dat") {
            presets.push_back(entry.path());
        }
    }
    const std::vector<testing::OffUnitSet>& sets = testing::offUnitSets();
    const std::size_t pick = keys.below(presets.size() + sets.size());
    if (pick < presets.size()) {
        fs::copy_file(presets[pick], "param.dat", fs::copy_options::overwrite_existing);
        return;
    }
    Parameters params;
    Colony colony = makeColony();
    applyDefaults(params, colony);
    const std::optional<std::string> refusal =
        applyAssignments(params, colony, sets[pick - presets.size()].assignments, "the set");
    require(!refusal, "a start set is refused: " + refusal.value_or(""));
    ParameterFile file;
    openParameterFile(file, "param.dat");
    saveParameters(file, params, colony);
}

long long number(const char* text, const char* option) {
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < 0) {
        std::fprintf(stderr, "selva_monkey: %s needs a whole number, not %s\n", option, text);
        std::exit(2);
    }
    return value;
}

}  // namespace
}  // namespace selva::monkey

int main(int argc, char** argv) {
    using namespace selva::monkey;
    std::uint64_t seed = 1;
    Budget budget{0, 100000};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seed") {
            seed = static_cast<std::uint64_t>(number(argv[i + 1], "--seed"));
        } else if (option == "--events") {
            budget.limit = number(argv[i + 1], "--events");
        } else {
            std::fprintf(stderr, "usage: selva_monkey [--seed S] [--events N]\n");
            return 2;
        }
    }
    const selva::testing::TempDirectory workdir("selva-monkey");
    RandomKeys keys(seed);
    int sessions = 0;
    int exits = 0;
    int runs = 0;
    try {
        for (bool more = true; more;) {
            chooseStart(keys);
            Session session(keys, budget);
            ++sessions;
            more = session.play();
            exits += more ? 1 : 0;
            runs += session.runs();
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "selva_monkey: seed %llu, event %lld: %s\n",
                     static_cast<unsigned long long>(seed), budget.sent, failure.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "selva_monkey: seed %llu, event %lld: an exception escaped: %s\n",
                     static_cast<unsigned long long>(seed), budget.sent, error.what());
        return 1;
    }
    std::printf("selva_monkey: seed %llu: %lld events, %d sessions (%d ended by Exit), %d runs\n",
                static_cast<unsigned long long>(seed), budget.sent, sessions, exits, runs);
    return 0;
}
