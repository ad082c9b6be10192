#include "app/interactive.hpp"

#include <filesystem>

#include "app/command.hpp"
#include "app/terminal_run_host.hpp"
#include "store/presets.hpp"
#include "term/forms_terminal.hpp"
#include "term/tty.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/lessons.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"

namespace selva {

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
