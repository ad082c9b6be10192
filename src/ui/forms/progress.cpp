#include "ui/forms/progress.hpp"

#include <string>

namespace selva {

namespace {

using enum ControlKind;

constexpr int barWidth = 44;

}  // namespace

void showProgress(Ui& ui, std::int64_t ended, std::int64_t asked) {
    ui.control("Progress", "Label1")
        .setText(std::to_string(ended) + " of " + std::to_string(asked) + " runs ended");
    const auto filled = static_cast<std::size_t>(ended * barWidth / asked);
    ui.control("Progress", "Label2")
        .setText(std::string(filled, '\xDB') + std::string(barWidth - filled, '\xB0'));
}

FormDefinition progressForm() {
    // name, caption, top, left, height, width, border style, back, fore, control box
    FormTable table{"Progress", "Repeat runs", 8, 16, 7, 48, 1, 7, 0, false, {}};
    table.controls = {
        // kind, name, index, container, row, column, height, width, tab, back, fore, caption
        {label, "Label1", 1, "", 0, 1, 1, 44, 0, 7, 0, ""},
        {label, "Label2", 2, "", 1, 1, 1, 44, 0, 7, 1, ""},
        {label, "Label3", 3, "", 3, 1, 1, 44, 0, 7, 0, "Press <ESC> to stop the runs."},
    };
    return {std::move(table), {}};
}

}  // namespace selva
