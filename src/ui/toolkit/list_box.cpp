/*
 * Moves the choice in a list box by key or click and scrolls to keep it in view. Every change goes
 * through choose, which clamps the item and then stores the new top; whether the choice changed is
 * for the caller to compare.
 */
#include "ui/toolkit/list_box.hpp"

#include <algorithm>

#include "ui/toolkit/combo.hpp"

namespace selva {

namespace {

int count(const ControlState& list) {
    return static_cast<int>(list.items.size());
}

int rows(const ControlState& list) {
    return list.row->height;
}

void choose(ControlState& list, int k) {
    if (count(list) == 0) {
        return;
    }
    selectItem(list, std::clamp(k, 0, count(list) - 1));
    list.scroll = listBoxTop(list);
}

}  // namespace

int listBoxTop(const ControlState& list) {
    int top = list.scroll;
    if (list.selected >= 0) {
        // With 5 rows, scroll 0 and item 7 chosen, the top becomes 3, which puts the item in the
        // last row.
        top = std::clamp(top, list.selected - rows(list) + 1, list.selected);
    }
    return std::clamp(top, 0, std::max(count(list) - rows(list), 0));
}

bool listBoxScrolls(const ControlState& list) {
    return count(list) > rows(list);
}

void listBoxKey(ControlState& list, const KeyPress& key) {
    using Code = KeyPress::Code;
    const int at = std::max(list.selected, 0);
    // A page keeps one item of the last in view, as a reader expects.
    const int page = std::max(rows(list) - 1, 1);
    switch (key.code) {
        case Code::up:
            choose(list, at - 1);
            break;
        case Code::down:
            // With nothing chosen, at is 0 too, so Down must pick item 0 itself rather than step
            // past it.
            choose(list, list.selected < 0 ? 0 : at + 1);
            break;
        case Code::home:
            choose(list, 0);
            break;
        case Code::end:
            choose(list, count(list) - 1);
            break;
        case Code::pageUp:
            choose(list, at - page);
            break;
        case Code::pageDown:
            choose(list, at + page);
            break;
        default:
            break;
    }
}

void listBoxClick(ControlState& list, int row, bool onScrollBar) {
    if (!onScrollBar) {
        // Blank rows under the last item are ignored here, as choose would clamp them to that
        // item.
        if (listBoxTop(list) + row < count(list)) {
            choose(list, listBoxTop(list) + row);
        }
        return;
    }
    const int at = std::max(list.selected, 0);
    const int page = std::max(rows(list) - 1, 1);
    if (row == 0) {
        choose(list, at - 1);
    } else if (row == rows(list) - 1) {
        choose(list, at + 1);
    } else {
        // In a box of 10 rows, rows 1 to 4 page back and 5 to 8 forward.
        choose(list, row < rows(list) / 2 ? at - page : at + page);
    }
}

}  // namespace selva
