/*
 * Turns the presets of a directory into lessons held in program and offers them in a dialog where
 * one can be put in use. The dialog lists the names in the order of program.lessons, so the combo
 * box's index is also the index into that vector. Picking a name rewrites the description; OK
 * copies the lesson's parameters and seed into program and tells the main window's label and the
 * host. When the presets cannot be read, the list is empty and lessonsRefusal takes the
 * description's place.
 */
#include "ui/forms/lessons.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "base/error.hpp"
#include "model/colony.hpp"
#include "screen/wrap.hpp"
#include "store/presets.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

// The description's label: the lesson's description, a blank line, then the regimen.
constexpr int descriptionRows = 5;
// Both numbers size Label2 and also drive the wrapping below, so the text is measured at the width
// it is shown in.
constexpr int descriptionWidth = 52;

// The ticks in time order, once each, as the run takes them; as many as the rows hold, and the
// rest counted, so that the sentence is never cut.
std::string regimenSentence(const Lesson& lesson, std::size_t rows) {
    // The loop below counts down from the number of ticks and stops at 1 at the latest. Starting
    // from 0 it could step below zero and wrap, so an empty regimen leaves here.
    if (lesson.regimenAt.empty()) {
        return "Press F1 to start the antibiotic.";
    }
    std::vector<std::int32_t> ticks = lesson.regimenAt;
    std::sort(ticks.begin(), ticks.end());
    ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
    for (std::size_t shown = ticks.size();; --shown) {
        std::string text = "The antibiotic starts by itself at ";
        for (std::size_t i = 0; i < shown; ++i) {
            text += (i == 0 ? "" : ", ") + std::to_string(ticks[i] / ticksPerSecond) + " s";
        }
        // With 50, 100 and 150 ticks at 5 a second and room for two, the text reads 10 s, 20 s and
        // 1 times more.
        if (shown < ticks.size()) {
            text += " and " + std::to_string(ticks.size() - shown) + " times more";
        }
        text += ", at any pace.";
        if (shown == 1 || wrapText(text, descriptionWidth).size() <= rows) {
            return text;
        }
    }
}

const Lesson* chosen(Ui& ui, const Program& program) {
    // A negative index and one past the list both give null, which covers an empty list. The
    // pointer goes into program.lessons and is good only until that vector changes.
    const int k = ui.control("Combo1").selectedIndex();
    return k >= 0 && static_cast<std::size_t>(k) < program.lessons.size()
               ? &program.lessons[static_cast<std::size_t>(k)]
               : nullptr;
}

void describe(Ui& ui, const Program& program) {
    const Lesson* lesson = chosen(ui, program);
    if (!lesson) {
        ui.control("Label2").setText(program.lessonsRefusal);
        return;
    }
    // The 1 is the blank line. A description of two lines uses 3 rows and leaves 2 for the
    // regimen. One of four lines or more leaves none: the test then grants 1 and keeps the
    // unsigned subtraction from wrapping.
    const std::size_t used = wrapText(lesson->description, descriptionWidth).size() + 1;
    const std::size_t rows = used < descriptionRows ? descriptionRows - used : 1;
    ui.control("Label2").setText(lesson->description + "\r\r" + regimenSentence(*lesson, rows));
}

void load(Ui& ui, const Program& program) {
    ControlRef list = ui.control("Combo1");
    for (const Lesson& lesson : program.lessons) {
        list.addItem(lesson.name);
    }
    // Without a lesson in use, or with one whose name is not listed, the first entry is selected.
    int shown = 0;
    for (std::size_t k = 0; k < program.lessons.size(); ++k) {
        if (program.lesson && program.lessons[k].name == program.lesson->name) {
            shown = static_cast<int>(k);
        }
    }
    list.select(shown);
    describe(ui, program);
}

// The session's run-log settings stay, as Default keeps them: param.dat holds none.
void ok(Ui& ui, Program& program, RunHost& host) {
    if (const Lesson* lesson = chosen(ui, program)) {
        const std::int16_t enabled = program.params.outputEnabled;
        const std::int16_t interval = program.params.outputIntervalTicks;
        program.params = lesson->values.params;
        program.params.outputEnabled = enabled;
        program.params.outputIntervalTicks = interval;
        program.colony[1] = program.colony[seedSlot] = lesson->values.seed;
        program.lesson = *lesson;
        ui.control("penmen", "Label20").setText(lessonLine(*lesson));
        host.lessonInUse(lesson->name);
    }
    ui.unload();
}

}  // namespace

void readLessons(Program& program, const std::filesystem::path& dir) {
    try {
        for (const Preset& preset : readPresets(dir)) {
            Lesson lesson{preset.name, preset.description, preset.regimenAt, {}, preset.pace};
            // A new colony for each preset keeps one preset's seed out of the next.
            Colony colony = makeColony();
            // A preset that --preset refuses is a broken installation too, not a lesson less.
            if (auto refused = loadPresetValues(dir, preset, {}, lesson.values.params, colony)) {
                // Lessons already gathered are dropped too: the menus get the whole list or none
                // of it.
                program.lessons.clear();
                program.lessonsRefusal = std::move(*refused);
                return;
            }
            lesson.values.seed = colony[seedSlot];
            program.lessons.push_back(std::move(lesson));
        }
    } catch (const Error& error) {
        program.lessons.clear();
        program.lessonsRefusal = error.what();
    }
}

std::optional<std::string> startLessons(Program& program, const std::filesystem::path& dir,
                                        const std::optional<std::string>& named) {
    if (named) {
        StartValues start;
        Colony colony = makeColony();
        if (auto error = loadPreset(dir, *named, {}, start.params, colony)) {
            // Nothing in program has been changed yet, so a named preset that cannot be had leaves
            // it as it was.
            return error;
        }
        start.seed = colony[seedSlot];
        // The main window's load puts these values over those of the parameter file.
        program.start = start;
    }
    readLessons(program, dir);
    for (const Lesson& lesson : program.lessons) {
        if (named && lesson.name == *named) {
            program.lesson = lesson;
        }
    }
    return std::nullopt;
}

std::string lessonLine(const Lesson& lesson) {
    return "Lesson " + lesson.name + ": " + lesson.description;
}

FormDefinition lessonsForm(Program& program, RunHost& host) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Lessons", "Lessons", 4, 10, 16, 60, 1, 7, 0, false, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 1, 2, 1, 9, 0, 7, 0, "Lesson :"},
        {comboBox, "Combo1", 2, "", 1, 12, 1, 24, 1, 7, 0, ""},
        {frame, "Frame1", 3, "", 3, 1, 7, 56, 0, 7, 0, "Description"},
        {label, "Label2", 4, "Frame1", 0, 1, descriptionRows, descriptionWidth, 0, 7, 0, ""},
        {button, "Command1", 5, "", 11, 12, 3, 14, 2, 7, 0, "OK", defaultButton},
        {button, "Command2", 6, "", 11, 30, 3, 14, 3, 7, 0, "Cancel", cancelButton},
    };
    // Of these handlers only Command1's changes program, so Cancel has nothing to undo.
    std::vector<Binding> events = {
        {"Lessons", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"Combo1", Trigger::click, [&program](Ui& ui) { describe(ui, program); }},
        {"Command1", Trigger::click, [&program, &host](Ui& ui) { ok(ui, program, host); }},
        {"Command2", Trigger::click, [](Ui& ui) { ui.unload(); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
