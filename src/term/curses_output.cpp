/*
 * Paints canvases on stdscr by comparing them with shown_, a copy of the last one drawn, and
 * sending only the differences. present chooses between the cells and the too-small message, and
 * both paths end in update, the one place that refreshes the terminal. shown_ and messageFor_
 * record which of the two is on screen, so drawing one resets the other. Curses must be running
 * before the constructor, which already uses stdscr and the colour count.
 */
#include "term/curses_output.hpp"

#include <curses.h>

#include <string>
#include <vector>

#include "model/cp437.hpp"
#include "screen/wrap.hpp"
#include "term/colour_map.hpp"
#include "term/glyph_fallback.hpp"

namespace selva {

namespace {

constexpr std::uint8_t pcWhite = 7;
constexpr std::uint8_t pcBlack = 0;

short pairFor(CursesColour colour, int colours) {
    if (colours == 0) {
        return 0;
    }
    // alloc_pair returns the existing pair for a combination it already holds, so asking again for
    // each cell does not use up the table. On failure it gives -1, and the cell falls back to pair
    // 0.
    const int pair = alloc_pair(colour.fg, colour.bg);
    return pair > 0 ? static_cast<short>(pair) : 0;
}

// The ACS_ names look up a table that curses fills when it starts, so they are resolved at each
// call.
chtype alternateChar(LineShape shape) {
    switch (shape) {
        case LineShape::vertical:
            return ACS_VLINE;
        case LineShape::horizontal:
            return ACS_HLINE;
        case LineShape::topLeft:
            return ACS_ULCORNER;
        case LineShape::topRight:
            return ACS_URCORNER;
        case LineShape::bottomLeft:
            return ACS_LLCORNER;
        case LineShape::bottomRight:
            return ACS_LRCORNER;
        case LineShape::teeLeft:
            return ACS_LTEE;
        case LineShape::teeRight:
            return ACS_RTEE;
        case LineShape::teeTop:
            return ACS_TTEE;
        case LineShape::teeBottom:
            return ACS_BTEE;
        case LineShape::cross:
            return ACS_PLUS;
        case LineShape::shade:
            return ACS_CKBOARD;
        case LineShape::block:
            return ACS_BLOCK;
        case LineShape::none:
            break;
    }
    return ' ';
}

}  // namespace

CursesOutput::CursesOutput(bool utf8) : utf8_(utf8), colours_(has_colors() ? COLORS : 0) {
    // Never the terminal's default colours: the surround and every blank are painted black.
    const CursesColour black = cursesColour(pcWhite, pcBlack, colours_);
    // This background is also what werase fills with, so erased areas come out black too.
    wbkgdset(stdscr,
             static_cast<chtype>(' ') | static_cast<chtype>(COLOR_PAIR(pairFor(black, colours_))));
}

TerminalSize CursesOutput::size() const {
    return {getmaxx(stdscr), getmaxy(stdscr)};
}

void CursesOutput::invalidate() {
    shown_.reset();
    messageFor_.reset();
    // Clearing curscr makes the next doupdate repaint the whole terminal, whatever curses believes
    // is there.
    clearok(curscr, TRUE);
}

void CursesOutput::present(const Canvas& canvas, std::optional<CursorAt> cursor,
                           std::optional<DotBlock> dots) {
    const TerminalSize have = size();
    const TerminalSize need{Canvas::columns, canvas.rows()};
    if (!fits(have, need)) {
        presentTooSmall(need);
        return;
    }
    const Origin origin = centred(have, need);
    // The stored copy is of use only for the same height, place and dot block. A change of dot
    // block counts because the same code stands for another glyph inside it. The window and the
    // copy are blanked together, so the comparison below starts from equal states.
    if (!shown_ || shown_->rows() != canvas.rows() || origin.top != top_ || origin.left != left_ ||
        dots != dots_) {
        werase(stdscr);
        shown_ = Canvas(canvas.rows());
        dots_ = dots;
        top_ = origin.top;
        left_ = origin.left;
        messageFor_.reset();
    }
    for (int row = 1; row <= canvas.rows(); ++row) {
        for (int column = 1; column <= Canvas::columns; ++column) {
            const Cell& cell = canvas.at(row, column);
            if (cell != shown_->at(row, column)) {
                const bool braille = dots && row >= dots->top && row < dots->top + dots->rows &&
                                     column >= dots->left && column < dots->left + dots->columns;
                drawCell(top_ + row - 1, left_ + column - 1, cell, braille);
            }
        }
    }
    *shown_ = canvas;
    update(cursorShown(canvas, cursor), cursor.value_or(CursorAt{}));
}

// The limits are 0-based, so a canvas of 25 rows takes rows 0 to 24. A cursor outside, as one
// cropped away with a negative row, is hidden rather than moved to the edge.
bool cursorShown(const Canvas& canvas, std::optional<CursorAt> cursor) {
    return cursor && cursor->row >= 0 && cursor->row < canvas.rows() && cursor->column >= 0 &&
           cursor->column < Canvas::columns;
}

void CursesOutput::presentTooSmall(TerminalSize need, std::string_view then) {
    const TerminalSize have = size();
    // The text is drawn again only when a size or the wording differs; the update runs regardless,
    // as it also hides the cursor.
    if (messageFor_ != TooSmall{need, have, std::string(then)}) {
        showTooSmall(need, have, then);
    }
    update(false, {});
}

// The cursor is hidden before the refresh and shown after it, so that it is not seen at a stale
// place while cells are being drawn.
void CursesOutput::update(bool cursorOn, CursorAt cursor) {
    if (!cursorOn) {
        showCursor(false);
    }
    // Where curses leaves its cursor after the update: at the cell, or wherever it last drew.
    leaveok(stdscr, cursorOn ? FALSE : TRUE);
    if (cursorOn) {
        wmove(stdscr, top_ + cursor.row, left_ + cursor.column);
    }
    wnoutrefresh(stdscr);
    doupdate();
    if (cursorOn) {
        showCursor(true);
    }
}

void CursesOutput::showCursor(bool visible) {
    if (visible != cursorVisible_) {
        curs_set(visible ? 1 : 0);
        cursorVisible_ = visible;
    }
}

void CursesOutput::drawCell(int y, int x, const Cell& drawn, bool braille) {
    const Cell cell = shownCell(drawn, colours_);
    const CursesColour colour = cursesColour(cell.fg, cell.bg, colours_);
    attr_t attributes = colour.bold ? A_BOLD : A_NORMAL;
    // Without colours a background other than black would vanish, so reverse video marks it.
    if (colours_ == 0 && cell.bg != pcBlack) {
        attributes |= A_REVERSE;
    }
    const short pair = pairFor(colour, colours_);
    if (utf8_) {
        // Within a dot block the code is the dot pattern itself, added to the start of the braille
        // range: 0x41 gives U+2841. Code 0 becomes a plain space.
        const char32_t shown = !braille         ? cp437::toUnicode(cell.code)
                               : cell.code == 0 ? U' '
                                                : U'\u2800' + cell.code;
        const wchar_t text[] = {static_cast<wchar_t>(shown), L'\0'};
        cchar_t glyph;
        setcchar(&glyph, text, attributes, pair, nullptr);
        mvwadd_wch(stdscr, y, x, &glyph);
        return;
    }
    const Fallback fallback = fallbackFor(cell.code);
    const chtype glyph = fallback.line != LineShape::none
                             ? alternateChar(fallback.line)
                             : static_cast<chtype>(static_cast<unsigned char>(fallback.ascii));
    mvwaddch(stdscr, y, x, glyph | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
}

void CursesOutput::showTooSmall(TerminalSize need, TerminalSize have, std::string_view then) {
    werase(stdscr);
    // The canvas is no longer on screen; without a stored copy the next present draws it from
    // scratch.
    shown_.reset();
    const std::vector<std::string> lines =
        wrapText(sizeMessage(need, have) + " " + std::string(then), have.columns);
    // Lines that do not fit the height are dropped, so a tiny terminal shows the start of the
    // message.
    for (int i = 0; i < static_cast<int>(lines.size()) && i < have.rows; ++i) {
        mvwaddnstr(stdscr, i, 0, lines[static_cast<std::size_t>(i)].c_str(), have.columns);
    }
    messageFor_ = TooSmall{need, have, std::string(then)};
}

}  // namespace selva
