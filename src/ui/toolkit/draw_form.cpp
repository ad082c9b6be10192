/*
 * Paints a form into a Canvas from a FormState that it only reads. drawForm lays down the window
 * and then hands each control to drawControl, which works out its cells, cuts them to the
 * container and paints by kind. Later painting covers earlier, so the order is background, border,
 * text, then marks and reversed parts. An open drop-down list is not part of drawForm:
 * drawComboList has to run after it, or the controls would cover the list. textCursor paints
 * nothing and only tells where the cursor belongs.
 */
#include "ui/toolkit/draw_form.hpp"

#include <algorithm>
#include <string>

#include "screen/wrap.hpp"
#include "ui/toolkit/chart_control.hpp"
#include "ui/toolkit/combo.hpp"
#include "ui/toolkit/list_box.hpp"
#include "ui/toolkit/menu_bar.hpp"
#include "ui/toolkit/menu_text.hpp"
#include "ui/toolkit/paint.hpp"

namespace selva {

namespace {

// Cuts or pads to exactly width cells, so that the padding also paints the rest of a field: "Name"
// at width 6 gives "Name" and two spaces, at width 2 "Na". A negative width, which clipping can
// produce, counts as 0; cast unchecked it would become a huge size.
std::string fitted(std::string_view text, int width) {
    std::string out(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
    out.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return out;
}

// What a container shows of a control that overhangs it.
Rect clipped(Rect r, const Rect& limit) {
    // Only the right and bottom edges move. A control at column 10, 30 wide, in a container at
    // column 5, 20 wide, keeps 5 + 20 - 10 = 15 columns. One that starts beyond the container ends
    // up with a negative size.
    r.width = std::min(r.width, limit.column + limit.width - r.column);
    r.height = std::min(r.height, limit.row + limit.height - r.row);
    return r;
}

// A text box's cells stand out from its form, so that an empty one still shows where it is:
// cyan, a base colour that 8-colour terminals have too, or white where the box would be cyan
// already. The text keeps its colour unless that is the new background's.
Colours fieldColours(Colours colours) {
    constexpr std::uint8_t cyan = 3;
    constexpr std::uint8_t white = 7;
    // The remainder by 8 treats a bright colour as its base colour, so backgrounds 3 and 11 both
    // lead to a white field. Text of colour 7 or 15 would vanish on that, and so turns to 0.
    const std::uint8_t bg = colours.bg % 8 == cyan ? white : cyan;
    return {colours.fg % 8 == bg ? std::uint8_t{0} : colours.fg, bg};
}

// The area within a one-cell border. A rectangle under two cells high or wide gives a negative
// size.
Rect inside(const Rect& r) {
    return {r.row + 1, r.column + 1, r.height - 2, r.width - 2};
}

void drawLines(Canvas& canvas, const Rect& area, std::string_view text, Colours colours) {
    const std::vector<std::string> lines = wrapText(text, area.width);
    // Lines that do not fit the height are dropped; with a height of 0 or less the loop does not
    // run.
    const int shown = std::min(static_cast<int>(lines.size()), area.height);
    for (int i = 0; i < shown; ++i) {
        putText(canvas, area.row + i, area.column, lines[static_cast<std::size_t>(i)], colours);
    }
}

// The last column: arrows at its ends and, between, the track with a block where the chosen
// item stands among all.
void drawScrollBar(Canvas& canvas, const Rect& r, const ControlState& c, Colours colours) {
    const int column = r.column + r.width - 1;
    const int track = r.height - 2;
    for (int i = 0; i < track; ++i) {
        putText(canvas, r.row + 1 + i, column, "\xB0", colours);
    }
    if (track > 0) {
        // The index of the last item, at least 1 so that a list of one item or none does not
        // divide by zero.
        const int last = std::max(static_cast<int>(c.items.size()) - 1, 1);
        // Scales the choice to the track, multiplying first because integer division would lose
        // the fraction. With 11 items and a track of 5, item 5 gives 5 * 4 / 10 = 2 and item 10
        // gives 4, the last cell. No choice (-1) counts as the first item.
        const int thumb = std::max(c.selected, 0) * (track - 1) / last;
        putText(canvas, r.row + 1 + thumb, column, "\xDB", colours);
    }
    putText(canvas, r.row, column, "\x18", colours.inverse());
    putText(canvas, r.row + r.height - 1, column, "\x19", colours.inverse());
}

// The items in the field's colours; the chosen one reversed while the box has the focus, in
// the form's colours when not, so that it still shows which.
void drawListBox(Canvas& canvas, const Rect& r, const ControlState& c, Colours colours,
                 bool focused) {
    const Colours field = fieldColours(colours);
    const bool scrolls = listBoxScrolls(c);
    // The scroll bar takes the last column, so the items give up one cell to it.
    const int width = r.width - (scrolls ? 1 : 0);
    const int top = listBoxTop(c);
    for (int i = 0; i < r.height; ++i) {
        const int item = top + i;
        // Rows past the last item are still painted, blank and in the field's colours, so that the
        // box keeps its full height.
        const bool shown = item < static_cast<int>(c.items.size());
        const Colours at = item != c.selected ? field : focused ? field.inverse() : colours;
        putText(
            canvas, r.row + i, r.column,
            fitted(shown ? std::string_view(c.items[static_cast<std::size_t>(item)]) : "", width),
            shown ? at : field);
    }
    if (scrolls) {
        drawScrollBar(canvas, r, c, field);
    }
}

void drawControl(Canvas& canvas, const FormState& form, int index, bool focused) {
    const ControlState& c = form.controls[static_cast<std::size_t>(index)];
    const ControlRow& row = *c.row;
    const Rect r = clipped(controlRect(form, index), containerInside(form, row.container));
    const Colours colours{row.fg, row.bg};
    switch (row.kind) {
        case ControlKind::label:
            fill(canvas, r, colours);
            if (row.flags & bordered) {
                drawBorder(canvas, r, 1, colours);
                drawLines(canvas, inside(r), c.text, colours);
            } else {
                drawLines(canvas, r, c.text, colours);
            }
            break;
        case ControlKind::frame:
            fill(canvas, r, colours);
            drawBorder(canvas, r, 1, colours);
            borderCaption(canvas, r, c.text, false, colours);
            break;
        case ControlKind::textBox: {
            const std::string_view text(c.text);
            // The start is held to the text's length, since substr throws when it lies beyond the
            // end.
            const std::string shown = fitted(
                text.substr(std::min<std::size_t>(static_cast<std::size_t>(c.scroll), text.size())),
                r.width);
            const Colours field = fieldColours(colours);
            putText(canvas, r.row, r.column, shown, field);
            if (focused && c.allSelected) {
                // Only the text is reversed, not the padding after it: 5 characters in a box 20
                // wide reverse 5 cells.
                const int selected = std::min(static_cast<int>(text.size()) - c.scroll, r.width);
                putText(canvas, r.row, r.column,
                        shown.substr(0, static_cast<std::size_t>(selected)), field.inverse());
            }
            break;
        }
        case ControlKind::button: {
            fill(canvas, r, colours);
            drawBorder(canvas, r, (row.flags & defaultButton) ? 2 : 1, colours);
            const Rect face = inside(r);
            const int middle = r.row + r.height / 2;
            const MenuText caption = parseMenuText(c.text);
            // Centres the caption, with an odd cell left over on the right: 4 characters on a face
            // 11 wide get a pad of 3. A caption wider than the face starts at its left edge and is
            // cut on the right.
            const int pad = std::max((face.width - static_cast<int>(caption.text.size())) / 2, 0);
            const Colours shown = focused ? colours.inverse() : colours;
            putText(
                canvas, middle, face.column,
                fitted(std::string(static_cast<std::size_t>(pad), ' ') + caption.text, face.width),
                shown);
            // The access mark has to start at the same pad as the caption and gets only the width
            // left after it, or it would miss its letter or run over the border.
            markAccess(canvas, middle, face.column + pad, caption, face.width - pad, shown);
            break;
        }
        case ControlKind::checkBox: {
            const std::string mark = c.value ? "[X] " : "[ ] ";
            const MenuText caption = parseMenuText(c.text);
            // Paints the whole row in plain colours first; the caption is then painted again, so
            // that the focus reverses the caption alone and not the mark or the padding.
            putText(canvas, r.row, r.column, fitted(mark + caption.text, r.width), colours);
            // The 4 is the length of the mark with its space. In a box 20 wide a caption of 18
            // characters is cut to 16.
            const int captionWidth = std::min(static_cast<int>(caption.text.size()), r.width - 4);
            const Colours shown = focused ? colours.inverse() : colours;
            putText(canvas, r.row, r.column + 4, fitted(caption.text, captionWidth), shown);
            markAccess(canvas, r.row, r.column + 4, caption, captionWidth, shown);
            break;
        }
        case ControlKind::comboBox:
            putText(canvas, r.row, r.column, fitted(selectedText(c), r.width - 1),
                    focused ? colours.inverse() : colours);
            putText(canvas, r.row, r.column + r.width - 1, "\x19", colours.inverse());
            break;
        case ControlKind::listBox:
            drawListBox(canvas, r, c, colours, focused);
            break;
        case ControlKind::chart:
            drawChart(canvas, r, c.chart);
            break;
        // Menu items sit among the form's controls, but this pass leaves them unpainted.
        case ControlKind::menuItem:
            break;
    }
}

}  // namespace

// Three cells on the top border, just right of the corner; the width has to match the three
// characters drawForm puts there.
Rect controlBoxRect(const FormTable& form) {
    return {form.top, form.left + 1, 1, 3};
}

void drawForm(Canvas& canvas, const FormState& form, bool active) {
    const FormTable& table = form.table();
    const Rect outer = formRect(table);
    const Colours colours{table.fg, table.bg};
    fill(canvas, outer, colours);
    drawBorder(canvas, outer, table.borderStyle, colours);
    borderCaption(canvas, outer, table.caption, true, colours);
    if (table.controlBox) {
        const Rect box = controlBoxRect(table);
        putText(canvas, box.row, box.column, "[\xFE]", colours);
    }
    // Frames first, so that what they contain is drawn over them.
    for (const bool frames : {true, false}) {
        // Within a pass the order of form.controls holds, so a frame inside another must come
        // after it there, or the outer frame's fill would cover it.
        for (std::size_t i = 0; i < form.controls.size(); ++i) {
            if ((form.controls[i].row->kind == ControlKind::frame) == frames) {
                const int index = static_cast<int>(i);
                // A focus of -1 matches no index, so then no control is drawn as focused.
                drawControl(canvas, form, index, active && form.focus == index);
            }
        }
    }
}

Rect comboListRect(const FormState& form, int combo) {
    const ControlState& c = form.controls[static_cast<std::size_t>(combo)];
    const Rect box = controlRect(form, combo);
    // The 2 is for the border; an empty list is just the border.
    const int height = std::min(static_cast<int>(c.items.size()), listRows) + 2;
    const int below = box.row + 1;
    // Above, the list ends on the row before the box: 5 high for a box at row 20, it takes rows 15
    // to 19. Row 0 is the limit, and a list held there may cover the box itself.
    const int row = below + height <= Canvas::formsRows ? below : std::max(box.row - height, 0);
    return {row, box.column, height, box.width};
}

void drawComboList(Canvas& canvas, const FormState& form, int combo) {
    const ControlState& c = form.controls[static_cast<std::size_t>(combo)];
    const Rect list = comboListRect(form, combo);
    const Colours colours{c.row->fg, c.row->bg};
    fill(canvas, list, colours);
    drawBorder(canvas, list, 1, colours);
    const int top = listTop(c);
    // The height comes from the item count, so no row is blank; reading items unchecked relies on
    // listTop leaving that many items from top on.
    for (int i = 0; i < list.height - 2; ++i) {
        const int item = top + i;
        putText(canvas, list.row + 1 + i, list.column + 1,
                fitted(c.items[static_cast<std::size_t>(item)], list.width - 2),
                item == c.highlight ? colours.inverse() : colours);
    }
}

std::optional<CursorAt> textCursor(const FormState& form) {
    if (form.focus < 0) {
        return std::nullopt;
    }
    const ControlState& c = form.controls[static_cast<std::size_t>(form.focus)];
    if (c.row->kind != ControlKind::textBox) {
        return std::nullopt;
    }
    const Rect r = controlRect(form, form.focus);
    // Counts from the first character shown: with the box at column 10, cursor 12 and scroll 5
    // give column 17. The scroll must follow the cursor for this to stay within the box.
    return CursorAt{r.row, r.column + c.cursor - c.scroll};
}

}  // namespace selva
