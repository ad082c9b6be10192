/*
 * Builds a message box as an ordinary form definition: wraps the text, sizes the form around the
 * widest of text, title and button, and centres it.
 */
#include "ui/toolkit/message_box.hpp"

#include <algorithm>

#include "screen/canvas.hpp"
#include "screen/wrap.hpp"
#include "ui/toolkit/procedure_context.hpp"

namespace selva {

namespace {

constexpr int widestText = 70;
constexpr int mostLines = 18;  // what fits on 25 rows with the button
constexpr int buttonWidth = 10;

}  // namespace

FormDefinition messageBoxForm(const std::string& name, std::string_view text,
                              std::string_view title) {
    std::vector<std::string> lines = wrapText(text, widestText);
    // Even an empty text gets one line, so the label has a row.
    if (lines.empty()) {
        lines.emplace_back();
    }
    // Lines past the 18th are dropped; 18 + 7 makes a form 25 rows high.
    lines.resize(std::min<std::size_t>(lines.size(), mostLines));
    std::string caption;
    if (!title.empty()) {
        caption.append(1, ' ').append(title).append(1, ' ');
    }
    // For "Done." titled "Note", the caption with its blanks is 6 wide, so the button's 10
    // decides: the client is 12 wide, the form 14, and the button starts at column 1.
    int inner = std::max(buttonWidth, static_cast<int>(caption.size()));
    std::string joined;
    for (const std::string& line : lines) {
        inner = std::max(inner, static_cast<int>(line.size()));
        joined += line;
        joined += '\r';
    }
    const int textRows = static_cast<int>(lines.size());
    const int clientWidth = inner + 2;
    FormTable table;
    table.name = name;
    table.caption = caption;
    table.height = textRows + 7;
    table.width = clientWidth + 2;
    table.top = (Canvas::formsRows - table.height) / 2;
    table.left = (Canvas::columns - table.width) / 2;
    table.controlBox = false;
    table.controls = {
        {ControlKind::label, "Message", 1, "", 1, 1, textRows, inner, 0, 7, 0, joined},
        {ControlKind::button, "OK", 2, "", textRows + 2, (clientWidth - buttonWidth) / 2, 3,
         buttonWidth, 1, 7, 0, "OK", defaultButton | cancelButton},
    };
    return {std::move(table), {{"OK", Trigger::click, [](Ui& ui) { ui.unload(); }}}};
}

}  // namespace selva
