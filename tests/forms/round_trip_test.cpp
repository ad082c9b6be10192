// Every dialog, opened on every preset and on every set it cannot show exactly, and closed with
// OK and no edit, leaves every value as it was, as the saved param.dat reads back.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/assignments.hpp"
#include "model/parameter_names.hpp"
#include "store/param_file.hpp"
#include "support/memory_terminal.hpp"
#include "support/off_unit_sets.hpp"
#include "support/temp_directory.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/lessons.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class NoRuns final : public RunHost {
  public:
    RunScreen openRun(std::span<const std::int32_t>, int) override {
        return {nullptr, "no runs here", {}};
    }
};

// Each value by its public name, as params show lists them.
Lines values(const std::string& path) {
    ParameterFile file;
    openParameterFileForReading(file, path);
    Parameters params;
    Colony colony = makeColony();
    loadParameters(file, params, colony);
    Lines shown;
    for (const ParameterName& name : parameterNames()) {
        shown.push_back(name.name + "=" + parameterValue(params, colony, name));
    }
    return shown;
}

struct Dialog {
    const char* form;
    std::function<void(MemoryTerminal&)> open;
};

// The Output file dialog's interval, preset to 30 s at start-up, is stored by its first OK; a
// second opening shows the stored value and keeps it.
const Dialog dialogs[] = {
    {"Genes", [](MemoryTerminal& t) { t.ctrl('G'); }},
    {"Seed", [](MemoryTerminal& t) { t.ctrl('S'); }},
    {"Penv", [](MemoryTerminal& t) { t.ctrl('A'); }},
    {"Other", [](MemoryTerminal& t) { t.ctrl('O'); }},
    {"Interval",
     [](MemoryTerminal& t) { t.alt('R').type("o").key(KeyPress::Code::enter).alt('R').type("o"); }},
};

// The parameter files to start from: the presets as built, then the sets written by params set.
struct Start {
    std::string what;
    std::optional<fs::path> preset;
    Assignments assignments;
};

std::vector<Start> starts() {
    std::vector<Start> all;
    for (const fs::directory_entry& entry : fs::directory_iterator(SELVA_BUILD_PRESET_DIR)) {
        if (entry.path().extension() == ".dat") {
            all.push_back({entry.path().stem().string(), entry.path(), {}});
        }
    }
    for (const OffUnitSet& set : offUnitSets()) {
        all.push_back({set.what, std::nullopt, set.assignments});
    }
    return all;
}

void writeStart(const Start& start) {
    if (start.preset) {
        fs::copy_file(*start.preset, "param.dat");
        return;
    }
    Parameters params;
    Colony colony = makeColony();
    applyDefaults(params, colony);
    ASSERT_EQ(applyAssignments(params, colony, start.assignments, "the set"), std::nullopt);
    ParameterFile file;
    openParameterFile(file, "param.dat");
    saveParameters(file, params, colony);
}

TEST(DialogRoundTrip, OkWithoutEditsKeepsEveryValueOfEveryPresetAndOffUnitSet) {
    const std::vector<Start> all = starts();
    ASSERT_GT(all.size(), offUnitSets().size()) << "no presets in " << SELVA_BUILD_PRESET_DIR;
    for (const Start& start : all) {
        for (const Dialog& dialog : dialogs) {
            SCOPED_TRACE(std::string(dialog.form) + " on " + start.what);
            TempDirectory directory("selva-round-trip");
            writeStart(start);
            const Lines before = values("param.dat");
            MemoryTerminal terminal;
            Program program;
            NoRuns host;
            Desktop desktop{terminal};
            addProgramForms(desktop, program, host);
            dialog.open(terminal);
            terminal.key(KeyPress::Code::enter).ctrl('X');
            desktop.show("penmen", ShowMode::modeless);
            desktop.run();
            EXPECT_TRUE(desktop.quitting()) << "a message box held the Exit back";
            EXPECT_FALSE(desktop.isLoaded(dialog.form)) << "OK did not close the dialog";
            EXPECT_EQ(program.fieldError, 0);
            EXPECT_EQ(values("param.dat"), before);
        }
    }
}

// Chosen in Lessons from the defaults, then each dialog closed with OK and no edit: Exit saves
// the preset's own values.
TEST(DialogRoundTrip, ALessonChosenInTheMenusKeepsEveryValueThroughEveryDialog) {
    Program shipped;
    readLessons(shipped, SELVA_BUILD_PRESET_DIR);
    const std::vector<Lesson>& lessons = shipped.lessons;
    ASSERT_FALSE(lessons.empty()) << shipped.lessonsRefusal;
    for (std::size_t k = 0; k < lessons.size(); ++k) {
        const Lines preset = values(fs::path(SELVA_BUILD_PRESET_DIR) / (lessons[k].name + ".dat"));
        for (const Dialog& dialog : dialogs) {
            SCOPED_TRACE(std::string(dialog.form) + " after the lesson " + lessons[k].name);
            TempDirectory directory("selva-round-trip");
            MemoryTerminal terminal;
            Program program;
            program.lessons = lessons;
            NoRuns host;
            Desktop desktop{terminal};
            addProgramForms(desktop, program, host);
            terminal.alt('P').type("l");
            for (std::size_t down = 0; down < k; ++down) {
                terminal.key(KeyPress::Code::down);
            }
            terminal.key(KeyPress::Code::enter);
            dialog.open(terminal);
            terminal.key(KeyPress::Code::enter).ctrl('X');
            desktop.show("penmen", ShowMode::modeless);
            desktop.run();
            EXPECT_TRUE(desktop.quitting()) << "a message box held the Exit back";
            EXPECT_EQ(program.lesson ? program.lesson->name : "", lessons[k].name);
            EXPECT_EQ(values("param.dat"), preset);
        }
    }
}

}  // namespace
}  // namespace selva::testing
