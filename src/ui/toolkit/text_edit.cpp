/*
 * Applies keys, clicks and program changes to a text box's ControlState. The cursor is an index
 * from 0 to the text's length, the last meaning after the final character, and the insert and
 * erase positions depend on that range. Keys that are handled end by dropping the selection and
 * scrolling the cursor into view; refused and foreign keys return early and leave the box as it
 * was.
 */
#include "ui/toolkit/text_edit.hpp"

#include <algorithm>

namespace selva {

EditOutcome editText(ControlState& box, const KeyPress& key, int width) {
    using Code = KeyPress::Code;
    // The length before the key acts, kept so that the deleting keys can tell afterwards whether
    // they changed anything.
    const int size = static_cast<int>(box.text.size());
    const bool replacing = box.allSelected;
    auto at = [&](int i) { return box.text.begin() + i; };
    switch (key.code) {
        case Code::unmappable:
            return EditOutcome::refused;
        case Code::character:
            // Codes 1 to 31 are code page 437 glyphs too (2 is a smiling face); 0 is none.
            if (key.ch == 0) {
                return EditOutcome::notMine;
            }
            // Typing over a full selection replaces it: the cursor must go to 0 with the clear, or
            // the insert below would point past the end.
            if (replacing) {
                box.text.clear();
                box.cursor = 0;
            }
            box.text.insert(at(box.cursor), static_cast<char>(key.ch));
            ++box.cursor;
            box.edited = true;
            break;
        case Code::backspace:
            if (replacing) {
                box.text.clear();
                box.cursor = 0;
            } else if (box.cursor > 0) {
                box.text.erase(at(box.cursor - 1));
                --box.cursor;
            }
            // Backspace at the start removes nothing and must not mark the box as edited, but a
            // flag set earlier stays set.
            box.edited = box.edited || box.text.size() != static_cast<std::size_t>(size);
            break;
        case Code::del:
            if (replacing) {
                box.text.clear();
                box.cursor = 0;
            } else if (box.cursor < size) {
                box.text.erase(at(box.cursor));
            }
            box.edited = box.edited || box.text.size() != static_cast<std::size_t>(size);
            break;
        case Code::left:
            box.cursor = std::max(box.cursor - 1, 0);
            break;
        case Code::right:
            box.cursor = std::min(box.cursor + 1, size);
            break;
        case Code::home:
            box.cursor = 0;
            break;
        case Code::end:
            box.cursor = size;
            break;
        default:
            return EditOutcome::notMine;
    }
    box.allSelected = false;
    keepCursorInView(box, width);
    return EditOutcome::handled;
}

void keepCursorInView(ControlState& box, int width) {
    // At least one column, so that the lower bound given to clamp never exceeds the upper one.
    const int visible = std::max(width, 1);
    // With width 10, cursor 12 and scroll 0 the bounds are 3 and 12, so scroll becomes 3 and the
    // cursor sits in the last column. For cursor 2 the lower bound is -7, which is why a negative
    // scroll is ruled out next.
    box.scroll = std::clamp(box.scroll, box.cursor - visible + 1, box.cursor);
    box.scroll = std::max(box.scroll, 0);
}

void setText(ControlState& box, std::string text) {
    box.text = std::move(text);
    // Set even when the new text equals the old one.
    box.edited = true;
    box.cursor = 0;
    box.scroll = 0;
    box.allSelected = false;
}

void placeCursor(ControlState& box, int columnInBox) {
    box.allSelected = false;
    // The column counts from the visible edge, so scroll is added: scroll 3 and column 4 give
    // index 7. A click beyond the text lands after its last character.
    box.cursor = std::clamp(box.scroll + columnInBox, 0, static_cast<int>(box.text.size()));
}

}  // namespace selva
