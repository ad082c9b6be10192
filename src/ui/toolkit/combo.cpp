/*
 * Works on the items, selection and drop-down state of a combo box, all kept in the ControlState
 * passed in. While the list is open, keys move only the highlight, and Enter passes it to
 * selectItem; while it is closed, Up and Down go to selectItem at once. Both selectItem and
 * addItem set edited, and neither clears it.
 */
#include "ui/toolkit/combo.hpp"

#include <algorithm>

#include "ui/toolkit/names.hpp"

namespace selva {

namespace {

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(lowerCase(x)) < static_cast<unsigned char>(lowerCase(y));
    });
}

int count(const ControlState& combo) {
    return static_cast<int>(combo.items.size());
}

}  // namespace

void addItem(ControlState& combo, std::string item) {
    auto at = combo.items.end();
    if (combo.row->flags & sorted) {
        at = std::upper_bound(combo.items.begin(), combo.items.end(), item, lessIgnoringCase);
    }
    const int k = static_cast<int>(at - combo.items.begin());
    combo.items.insert(at, std::move(item));
    // An item put in at or before the selection moves it along: with C of A, C selected at 1,
    // adding B at 1 makes it 2.
    if (combo.selected >= k) {
        ++combo.selected;
    }
    combo.edited = true;
}

void selectItem(ControlState& combo, int k) {
    const int chosen = (k >= 0 && k < count(combo)) ? k : -1;
    combo.edited = combo.edited || chosen != combo.selected;
    combo.selected = chosen;
}

std::string selectedText(const ControlState& combo) {
    return combo.selected >= 0 ? combo.items[static_cast<std::size_t>(combo.selected)]
                               : std::string();
}

int listTop(const ControlState& combo) {
    // With 12 items and the highlight at 9, 9 - 8 + 1 = 2, so items 2 to 9 show. A list of eight
    // or fewer stays at 0.
    return std::clamp(combo.highlight - listRows + 1, 0, std::max(count(combo) - listRows, 0));
}

void comboKey(ControlState& combo, const KeyPress& key) {
    using Code = KeyPress::Code;
    const int last = count(combo) - 1;
    if (!combo.listOpen) {
        switch (key.code) {
            case Code::openList:
                combo.listOpen = true;
                combo.highlight = std::max(combo.selected, 0);
                break;
            case Code::up:
                selectItem(combo, std::max(combo.selected - 1, 0));
                break;
            case Code::down:
                // With nothing selected, -1 + 1 picks item 0; in an empty list last is -1, so
                // nothing stays selected.
                selectItem(combo, std::min(combo.selected + 1, last));
                break;
            default:
                break;
        }
        return;
    }
    switch (key.code) {
        case Code::up:
            combo.highlight = std::max(combo.highlight - 1, 0);
            break;
        case Code::down:
            // In an empty list last is -1, which would put clamp's bounds in the wrong order.
            combo.highlight = std::clamp(combo.highlight + 1, 0, std::max(last, 0));
            break;
        case Code::enter:
            selectItem(combo, combo.highlight);
            combo.listOpen = false;
            break;
        case Code::esc:
        case Code::openList:
            combo.listOpen = false;
            break;
        default:
            break;
    }
}

}  // namespace selva
