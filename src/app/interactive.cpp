#include "app/interactive.hpp"

#include <filesystem>
#include <utility>

#include "app/command.hpp"
#include "app/terminal_run_host.hpp"
#include "base/error.hpp"
#include "store/presets.hpp"
#include "term/forms_terminal.hpp"
#include "term/tty.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

namespace {

// Every preset as a lesson of the menus. A broken installation leaves the menus without them,
// saying why, as a preset that a run refuses leaves them without it.
void readLessons(Program& program, const std::filesystem::path& dir) {
    try {
        for (const Preset& preset : readPresets(dir)) {
            Lesson lesson{preset.name, preset.description, preset.regimenAt, {}};
            Colony colony = makeColony();
            if (!loadPreset(dir, preset.name, {}, lesson.values.params, colony)) {
                lesson.values.seed = colony[seedSlot];
                program.lessons.push_back(std::move(lesson));
            }
        }
    } catch (const Error& error) {
        program.lessonsRefusal = error.what();
    }
}

}  // namespace

// A file or terminal error escapes to the caller, which tells it once the terminal is restored.
int runInteractive(const InteractiveOptions& options) {
    Program program;
    program.paramPath = options.params;
    const std::filesystem::path presets = installedPresetDirectory();
    if (options.preset) {
        StartValues start;
        Colony colony = makeColony();
        if (const auto error = loadPreset(presets, *options.preset, {}, start.params, colony)) {
            tell(stderr, *error);
            return 1;
        }
        start.seed = colony[seedSlot];
        program.start = start;
    }
    readLessons(program, presets);
    for (const Lesson& lesson : program.lessons) {
        if (options.preset && lesson.name == *options.preset) {
            program.lesson = lesson;
        }
    }
    Tty tty;
    FormsTerminal terminal{tty};
    Desktop desktop{terminal};
    TerminalRunHost host{tty, options.script};
    addProgramForms(desktop, program, host);
    desktop.show("Intro", ShowMode::modeless);
    desktop.run();
    return 0;
}

}  // namespace selva
