/*
 * Draws text, filled areas, boxes and captions, all through putText, which is the one place where
 * 0-based cells become 1-based canvas positions. The other functions must pass it unshifted
 * coordinates. A box and its caption share the top row, so the caption has to be drawn after the
 * border.
 */
#include "ui/toolkit/paint.hpp"

#include <string>

namespace selva {

void putText(Canvas& canvas, int row, int column, std::string_view text, Colours colours) {
    canvas.put(row + 1, column + 1, text, colours.fg, colours.bg);
}

void fill(Canvas& canvas, const Rect& rect, Colours colours) {
    // A negative width would turn into a huge string length in the cast below. A height of zero or
    // less needs no test, since the loop then does not run.
    if (rect.width <= 0) {
        return;
    }
    const std::string blank(static_cast<std::size_t>(rect.width), ' ');
    for (int r = rect.row; r < rect.row + rect.height; ++r) {
        putText(canvas, r, rect.column, blank, colours);
    }
}

void drawBorder(Canvas& canvas, const Rect& rect, int style, Colours colours) {
    // A box needs two rows and two columns for its corners, and width - 2 below must not go
    // negative.
    if (rect.height < 2 || rect.width < 2) {
        return;
    }
    struct Lines {
        char horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
    };
    // Code page 437 line-drawing characters, one byte each, so a string's length is also its width
    // in cells.
    const Lines single{'\xC4', '\xB3', '\xDA', '\xBF', '\xC0', '\xD9'};
    const Lines dbl{'\xCD', '\xBA', '\xC9', '\xBB', '\xC8', '\xBC'};
    const Lines& l = style == 2 ? dbl : single;
    const std::string across(static_cast<std::size_t>(rect.width - 2), l.horizontal);
    const int bottom = rect.row + rect.height - 1;
    putText(canvas, rect.row, rect.column, l.topLeft + across + l.topRight, colours);
    putText(canvas, bottom, rect.column, l.bottomLeft + across + l.bottomRight, colours);
    for (int r = rect.row + 1; r < bottom; ++r) {
        putText(canvas, r, rect.column, std::string(1, l.vertical), colours);
        putText(canvas, r, rect.column + rect.width - 1, std::string(1, l.vertical), colours);
    }
}

void borderCaption(Canvas& canvas, const Rect& rect, std::string_view caption, bool centred,
                   Colours colours) {
    const int room = rect.width - 2;
    if (caption.empty() || room <= 0) {
        return;
    }
    // Cut to the cells between the corners, so a long caption leaves both corners standing.
    const std::string_view shown = caption.substr(0, static_cast<std::size_t>(room));
    // In a box 20 wide, room is 18; a caption of 7 gets offset 5 and starts 6 cells right of the
    // corner. An odd blank falls on the right.
    const int offset = centred ? (room - static_cast<int>(shown.size())) / 2 : 0;
    putText(canvas, rect.row, rect.column + 1 + offset, shown, colours);
}

}  // namespace selva
