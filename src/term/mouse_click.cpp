/*
 * Turns a terminal cell into a cell of the centred screen, counted from 0.
 */
#include "term/mouse_click.hpp"

namespace selva {

std::optional<MouseClick> clickOn(TerminalSize screen, TerminalSize have, RawMouse report,
                                  int hiddenAbove) {
    if (!fits(have, screen)) {
        return std::nullopt;
    }
    const Origin origin = centred(have, screen);
    const int row = report.y - origin.top;
    const int column = report.x - origin.left;
    if (row < 0 || row >= screen.rows || column < 0 || column >= screen.columns) {
        return std::nullopt;
    }
    // Added only after the range check, which is against the rows shown, not the taller screen.
    return MouseClick{row + hiddenAbove, column, report.released};
}

}  // namespace selva
