#pragma once

#include <optional>

#include "screen/canvas.hpp"

namespace selva {

// Canvas rows first to last, 1-based and inclusive.
struct RowSpan {
    int first = 1;
    int last = 0;
    int count() const { return last - first + 1; }
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The rows that hold anything drawn (a cell other than a blank on black); none on a clear canvas.
std::optional<RowSpan> rowsInUse(const Canvas& canvas);

// Which rows of a screen a terminal of fewer rows shows: the window that holds what is drawn,
// moved as little as possible from where it was (previousFirst), or nothing when what is drawn
// is taller than the terminal. A terminal as tall as the screen shows it all.
std::optional<RowSpan> cropRows(std::optional<RowSpan> used, int screenRows, int terminalRows,
                                int previousFirst);

// Where the window starts before anything has moved it: on the forms screen's rows 2 to 23,
// which are the only ones the forms use.
int usualCropFirst(int screenRows, int terminalRows);

// The rows the too-small message names: those every form needs, or more when what is drawn is
// taller.
int formsRowsNeeded(std::optional<RowSpan> used);

// Those rows of the canvas as a canvas of their own.
Canvas canvasRows(const Canvas& canvas, RowSpan rows);

}  // namespace selva
