/*
 * Sets the session up when the main window loads, and ties its menu to the dialogs, the runs and
 * the save on exit. Loading reads the parameter file into program, lays the start values and then
 * the command line's over it, puts the previous log aside and opens a new one. The menu commands
 * then work on that same program. exitBytes repeats the layering on copies when the window has not
 * opened the file yet, so it shares startFrom with load and the two must stay in step.
 */
#include "ui/forms/penmen.hpp"

#include <fcntl.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "io/file.hpp"
#include "store/param_file.hpp"
#include "ui/forms/help_texts.hpp"
#include "ui/forms/lessons.hpp"
#include "ui/forms/run_command.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

using enum ControlKind;

const char* const outputPath = "output.dat";
const char* const previousOutputPath = "output.dat.1";

// The last session's run log survives one start, as output.dat.1; an empty one is not worth
// keeping. Anything that is not a file is left to the open, which names it.
void keepPreviousLog() {
    std::error_code error;
    // For a missing file file_size sets error and returns a value other than 0, so error has to be
    // read after the call; the || guarantees that order.
    if (std::filesystem::file_size(outputPath, error) == 0 || error) {
        return;
    }
    renameFile(outputPath, previousOutputPath);
}

// What the main window makes of the file's values: the start's in their place, the command
// line's over them, and no run log.
void startFrom(const Program& program, Parameters& params, Colony& colony) {
    // The start replaces the whole parameter set, so it has to go in before the single values of
    // the command line, which would otherwise be lost.
    if (program.start) {
        params = program.start->params;
        colony[1] = colony[seedSlot] = program.start->seed;
    }
    for (const ParameterValue& value : program.set) {
        assignParameter(params, colony, value);
    }
    // Set last, so that neither the start nor a command-line value can switch the log on. An
    // interval of 0 does not count as kept, so the Output file dialog checks its field even when
    // untouched.
    params.outputEnabled = 0;
    params.outputIntervalTicks = 0;
}

void load(Ui& ui, Program& program) {
    // The open file is held in program.paramFile: exitCommand saves through it, and exitBytes
    // takes it as the sign that program already has the file's values.
    openParameterFile(program.paramFile, program.paramPath);
    loadParameters(program.paramFile, program.params, program.colony);
    startFrom(program, program.params, program.colony);
    if (program.lesson) {
        ui.control("Label20").setText(lessonLine(*program.lesson));
    }
    // Must come before the open, whose O_TRUNC would empty the previous log.
    keepPreviousLog();
    program.output = Output(openRegular(outputPath, O_WRONLY | O_CREAT | O_TRUNC));
    // Only the dialog's text is preset here. The stored interval stays 0 until that dialog's OK
    // turns the 30 seconds into ticks, 150 at 5 a second.
    ui.control("Interval", "TEXT1").setText("30");
}

// The run check before the dialog, as before a run.
void repeatCommand(Ui& ui, const Program& program) {
    if (const auto error = runRefusal(program)) {
        ui.messageBox(*error);
        return;
    }
    ui.show("Repeat", ShowMode::modal);
}

void chartCommand(Ui& ui, const Program& program) {
    if (!program.lastRun) {
        ui.messageBox("There is no run to chart yet: run the colony first.");
        return;
    }
    ui.show("Chart", ShowMode::modal);
}

// The defaults are no lesson's.
void defaultCommand(Ui& ui, Program& program, RunHost& host) {
    applyDefaults(program.params, program.colony);
    // The lesson in use is noted in three places, program.lesson, the host and Label20. They are
    // cleared together here, as the OK of the Lessons dialog sets them together.
    program.lesson.reset();
    host.lessonInUse(std::nullopt);
    ui.control("Label20").setText("");
}

void exitCommand(Ui& ui, Program& program) {
    // Saved before quitting, so an exception from the save leaves quit uncalled.
    saveParameters(program.paramFile, program.params, program.colony);
    ui.quit();
}

}  // namespace

std::string exitBytes(const Program& program) {
    // With the file open, program holds the values in use. Laying startFrom over them again would
    // undo what the user has changed since the start.
    if (program.paramFile.file) {
        return parameterBytes(program.paramFile, program.params, program.colony);
    }
    // Before the main window has opened the file, its values as the main window will take them,
    // read without creating the file.
    ParameterFile file;
    Parameters params;
    Colony colony = program.colony;
    // When the file does not exist, the built-in defaults take its place and parameterBytes gets a
    // ParameterFile that was not opened.
    if (std::filesystem::exists(program.paramPath)) {
        openParameterFileForReading(file, program.paramPath);
        loadParameters(file, params, colony);
    } else {
        applyDefaults(params, colony);
    }
    startFrom(program, params, colony);
    return parameterBytes(file, params, colony);
}

FormDefinition penmenForm(Program& program, RunHost& host) {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"penmen", " \x02 Selvagorium \x02 ", 3, 13, 18, 51, 1, 1, 14, false, {}};
    // The index column does not follow the rows: the Lessons item has 34, between 24 and 25. The
    // numbers 1 to 36 occur once each. A menu item names its menu as its container, and the three
    // top menus name none.
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 4, 12, 1, 21, 0, 0, 7, " Normal bacteria    :"},
        {label, "Label2", 2, "", 6, 12, 1, 21, 0, 0, 7, " Asexual division 1 :"},
        {label, "Label3", 3, "", 7, 12, 1, 21, 0, 0, 7, " Asexual division 2 :"},
        {label, "Label4", 4, "", 8, 12, 1, 21, 0, 0, 7, " Asexual division 3 :"},
        {label, "Label5", 5, "", 5, 12, 1, 21, 0, 0, 7, " Resistant bacteria :"},
        {label, "Label6", 6, "", 9, 12, 1, 21, 0, 0, 7, " Conjugation        :"},
        {label, "Label7", 7, "", 10, 12, 1, 21, 0, 0, 7, " Death - natural    :"},
        {label, "Label8", 8, "", 11, 12, 1, 21, 0, 0, 7, " Death - lysis      :"},
        {label, "Label9", 9, "", 5, 33, 1, 3, 0, 0, 14, " o"},
        {label, "Label10", 10, "", 9, 33, 1, 3, 0, 0, 4, " \x02"},
        {label, "Label11", 11, "", 4, 33, 1, 3, 0, 0, 7, " o"},
        {label, "Label12", 12, "", 6, 33, 1, 3, 0, 0, 7, " 0"},
        {label, "Label13", 13, "", 7, 33, 1, 3, 0, 0, 7, " \xE9"},
        {label, "Label14", 14, "", 8, 33, 1, 3, 0, 0, 7, " 8"},
        {label, "Label15", 15, "", 10, 33, 1, 3, 0, 0, 7, " *"},
        {label, "Label16", 16, "", 11, 33, 1, 3, 0, 0, 7, " \xEE"},
        // 49 wide, the whole client area.
        {label, "Label18", 17, "", 14, 0, 1, 49, 0, 6, 15, "Press F10 or Alt+letter for a menu."},
        // The lesson in use, if any, in the rows between the key and the prompt.
        {label, "Label20", 35, "", 12, 0, 2, 49, 0, 1, 15, ""},
        {label, "Label19", 18, "", 2, 12, 2, 24, 0, 0, 15,
         "   Key to bug symbols       "
         "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD "},
        {menuItem, "cparameters", 19, "", 0, 0, 1, 1, 0, 7, 0, "&Parameters"},
        {menuItem, "cgenes", 20, "cparameters", 0, 0, 1, 1, 0, 7, 0, "&Genes\tCtrl+G"},
        {menuItem, "cseed", 21, "cparameters", 0, 0, 1, 1, 0, 7, 0, "&Seed\tCtrl+S"},
        {menuItem, "canti", 22, "cparameters", 0, 0, 1, 1, 0, 7, 0, "&Antibiotic\tCtrl+A"},
        {menuItem, "cother", 23, "cparameters", 0, 0, 1, 1, 0, 7, 0, "&Other\tCtrl+O"},
        {menuItem, "cdefault", 24, "cparameters", 0, 0, 1, 1, 0, 7, 0, "&Default\tCtrl+D"},
        {menuItem, "clessons", 34, "cparameters", 0, 0, 1, 1, 0, 7, 0, "&Lessons..."},
        {menuItem, "crun", 25, "", 0, 0, 1, 1, 0, 7, 0, "&Run"},
        {menuItem, "ccolony", 26, "crun", 0, 0, 1, 1, 0, 7, 0, "Run &Colony\tCtrl+R"},
        {menuItem, "crepeat", 36, "crun", 0, 0, 1, 1, 0, 7, 0, "&Repeat runs..."},
        {menuItem, "coutput", 27, "crun", 0, 0, 1, 1, 0, 7, 0, "&Output File"},
        {menuItem, "cchart", 32, "crun", 0, 0, 1, 1, 0, 7, 0, "Chart of &last run"},
        {menuItem, "cexit", 28, "crun", 0, 0, 1, 1, 0, 7, 0, "E&xit\tCtrl+X"},
        {menuItem, "chelp", 29, "", 0, 0, 1, 1, 0, 7, 0, "&Help"},
        {menuItem, "cusing", 30, "chelp", 0, 0, 1, 1, 0, 7, 0, "&Using this program"},
        {menuItem, "cabout", 31, "chelp", 0, 0, 1, 1, 0, 7, 0, "&About this program"},
        {menuItem, "ckeys", 33, "chelp", 0, 0, 1, 1, 0, 7, 0, "&Run keys"},
    };
    // The three top menus have no handler here. Seed and Interval are shown without
    // ShowMode::modal, the other dialogs with it. The handlers hold program and host by reference,
    // so both must outlive the form.
    std::vector<Binding> events = {
        {"penmen", Trigger::load, [&program](Ui& ui) { load(ui, program); }},
        {"cgenes", Trigger::click, [](Ui& ui) { ui.show("Genes", ShowMode::modal); }},
        {"cseed", Trigger::click, [](Ui& ui) { ui.show("Seed"); }},
        {"canti", Trigger::click, [](Ui& ui) { ui.show("Penv", ShowMode::modal); }},
        {"cother", Trigger::click, [](Ui& ui) { ui.show("Other", ShowMode::modal); }},
        {"cdefault", Trigger::click,
         [&program, &host](Ui& ui) { defaultCommand(ui, program, host); }},
        {"clessons", Trigger::click, [](Ui& ui) { ui.show("Lessons", ShowMode::modal); }},
        {"ccolony", Trigger::click,
         [&program, &host](Ui& ui) { runColonyCommand(ui, program, host); }},
        {"crepeat", Trigger::click, [&program](Ui& ui) { repeatCommand(ui, program); }},
        {"coutput", Trigger::click, [](Ui& ui) { ui.show("Interval"); }},
        {"cchart", Trigger::click, [&program](Ui& ui) { chartCommand(ui, program); }},
        {"cexit", Trigger::click, [&program](Ui& ui) { exitCommand(ui, program); }},
        {"cusing", Trigger::click, [](Ui& ui) { ui.messageBox(usingText, usingTitle); }},
        {"ckeys", Trigger::click, [](Ui& ui) { ui.messageBox(runKeysText, runKeysTitle); }},
        {"cabout", Trigger::click, [](Ui& ui) { ui.messageBox(aboutText, aboutTitle); }},
    };
    return {std::move(table), std::move(events)};
}

}  // namespace selva
