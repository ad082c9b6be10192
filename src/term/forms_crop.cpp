/*
 * Chooses which rows of a forms screen a shorter terminal shows and copies them out. rowsInUse
 * finds what is drawn, cropRows moves the previous window just far enough to hold it, and
 * usualCropFirst gives the first position.
 */
#include "term/forms_crop.hpp"

#include <algorithm>

namespace selva {

namespace {

constexpr RowSpan usualForms{2, 23};

bool rowInUse(const Canvas& canvas, int row) {
    for (int column = 1; column <= Canvas::columns; ++column) {
        if (canvas.at(row, column) != Cell{}) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<RowSpan> rowsInUse(const Canvas& canvas) {
    int first = 1;
    while (first <= canvas.rows() && !rowInUse(canvas, first)) {
        ++first;
    }
    if (first > canvas.rows()) {
        return std::nullopt;
    }
    int last = canvas.rows();
    // Needs no lower bound, as row first is known to be in use.
    while (!rowInUse(canvas, last)) {
        --last;
    }
    return RowSpan{first, last};
}

int usualCropFirst(int screenRows, int terminalRows) {
    // Spare rows are split evenly: 24 rows start at 2 - (24 - 22) / 2 = 1.
    const int first = usualForms.first - (terminalRows - usualForms.count()) / 2;
    return std::clamp(first, 1, std::max(1, screenRows - terminalRows + 1));
}

std::optional<RowSpan> cropRows(std::optional<RowSpan> used, int screenRows, int terminalRows,
                                int previousFirst) {
    if (terminalRows >= screenRows) {
        return RowSpan{1, screenRows};
    }
    if (terminalRows < 1 || (used && used->count() > terminalRows)) {
        return std::nullopt;
    }
    int first = std::clamp(previousFirst, 1, screenRows - terminalRows + 1);
    if (used) {
        // With 20 rows, a window from 1 and rows 5 to 23 in use, first becomes 4. The two steps
        // cannot conflict, because what is used fits.
        first = std::min(first, used->first);
        first = std::max(first, used->last - terminalRows + 1);
    }
    return RowSpan{first, first + terminalRows - 1};
}

int formsRowsNeeded(std::optional<RowSpan> used) {
    return std::max(usualForms.count(), used ? used->count() : 0);
}

Canvas canvasRows(const Canvas& canvas, RowSpan rows) {
    Canvas part(rows.count());
    for (int row = 1; row <= rows.count(); ++row) {
        for (int column = 1; column <= Canvas::columns; ++column) {
            part.set(row, column, canvas.at(rows.first + row - 1, column));
        }
    }
    return part;
}

}  // namespace selva
