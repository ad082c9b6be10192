// A test-only program: the whole program's forms on the in-memory terminal, driven by input
// lines as the page's script hands them on (see BrowserInput), one an argument. It prints the
// last screen, one UTF-8 line a row, then its colours (see colourLines), for the browser tests
// to compare the page's with.
#include <cstdio>
#include <string>

#include "screen/canvas.hpp"
#include "support/memory_terminal.hpp"
#include "ui/forms/all_forms.hpp"
#include "ui/forms/program.hpp"
#include "ui/toolkit/desktop.hpp"
#include "web/browser_input.hpp"

namespace {

// The screens compared stop short of a run.
class NoRuns final : public selva::RunHost {
  public:
    selva::RunScreen openRun(std::span<const std::int32_t>, int) override {
        return {nullptr, "No runs here."};
    }
};

}  // namespace

int main(int argc, char** argv) {
    selva::testing::MemoryTerminal terminal;
    for (int i = 1; i < argc; ++i) {
        const std::optional<selva::BrowserInput> input = selva::parseBrowserInput(argv[i]);
        if (!input) {
            std::fprintf(stderr, "forms_screens: not an input line: %s\n", argv[i]);
            return 2;
        }
        if (input->kind == selva::BrowserInput::Kind::mouse) {
            terminal.events.push_back({selva::Event::Kind::mouse, {}, input->mouse});
        } else if (const std::optional<selva::KeyPress> key = selva::formsKey(input->key)) {
            terminal.key(key->code, key->ch);
        }
    }
    selva::Program program;
    NoRuns host;
    selva::Desktop desktop{terminal};
    selva::addProgramForms(desktop, program, host);
    desktop.show("Intro", selva::ShowMode::modeless);
    desktop.run();
    for (const std::string& line : selva::textLines(terminal.last())) {
        std::printf("%s\n", line.c_str());
    }
    for (const std::string& line : selva::colourLines(terminal.last())) {
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
