/*
 * Lays out, drives and paints a form's menu bar and its drop-down menu. Nothing about the menus is
 * stored: titles and entries are searched for in the form's controls and their captions parsed
 * again on each call, so hit testing and drawing share the same rectangles. Two kinds of number
 * travel through the code: positions among titles or entries, kept in MenuState, and control
 * indexes, returned in MenuOutcome. Keys and clicks change the MenuState passed in and report
 * whether the bar should close and which control was chosen. drawMenuDrop paints only while that
 * state is open.
 */
#include "ui/toolkit/menu_bar.hpp"

#include <algorithm>
#include <string>

#include "ui/toolkit/menu_text.hpp"
#include "ui/toolkit/names.hpp"
#include "ui/toolkit/paint.hpp"

namespace selva {

namespace {

// The bar and its menus in the usual DOS colours, whatever the form's.
constexpr Colours barColours{0, 7};
constexpr std::uint8_t accessColour = 4;

// Takes a control index, not a position in the bar or in a menu; callers go through menuTitles or
// menuEntries first.
MenuText textOf(const FormState& form, int control) {
    return parseMenuText(form.controls[static_cast<std::size_t>(control)].text);
}

int count(const std::vector<int>& v) {
    return static_cast<int>(v.size());
}

// The drop-down menu's columns: text, then the shortcut text lined up on the right.
int shortcutColumn(const FormState& form, const std::vector<int>& entries) {
    int widest = 0;
    for (int e : entries) {
        widest = std::max(widest, static_cast<int>(textOf(form, e).text.size()));
    }
    // The 3 covers the blank before the text and two blanks after the longest one. With "Genes" as
    // the longest text this gives 8: the text fills drop columns 2 to 6, and the shortcut starts
    // at 1 + 8 = 9.
    return widest + 3;
}

void putMenuText(Canvas& canvas, int row, int column, const MenuText& text, Colours colours) {
    putText(canvas, row, column, text.text, colours);
    markAccess(canvas, row, column, text, static_cast<int>(text.text.size()), colours);
}

// Turns a position in the current menu into a control index and closes the bar. A position outside
// the list, such as a click on the top or bottom border gives, changes nothing and leaves the menu
// open.
MenuOutcome choose(const FormState& form, MenuState& menu, int entry) {
    const std::vector<int> entries = menuEntries(form, menu.title);
    if (entry < 0 || entry >= count(entries)) {
        return {};
    }
    return {true, entries[static_cast<std::size_t>(entry)]};
}

// Opening a title without a menu of its own chooses it.
MenuOutcome open(const FormState& form, MenuState& menu) {
    // menu.title must be a position in the bar here, because an empty entry list leads straight to
    // indexing the titles.
    if (menuEntries(form, menu.title).empty()) {
        return {true, menuTitles(form)[static_cast<std::size_t>(menu.title)]};
    }
    menu.open = true;
    menu.entry = 0;
    return {};
}

}  // namespace

// A menu item without a container is a title. The indexes come in control order, which is
// therefore the order on the bar.
std::vector<int> menuTitles(const FormState& form) {
    std::vector<int> titles;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const ControlRow& row = *form.controls[i].row;
        if (row.kind == ControlKind::menuItem && row.container.empty()) {
            titles.push_back(static_cast<int>(i));
        }
    }
    return titles;
}

// The entries are the menu items whose container is the title's name, in control order. A title
// position out of range gives an empty list.
std::vector<int> menuEntries(const FormState& form, int title) {
    std::vector<int> entries;
    const std::vector<int> titles = menuTitles(form);
    if (title < 0 || title >= count(titles)) {
        return entries;
    }
    const std::string& parent =
        form.controls[static_cast<std::size_t>(titles[static_cast<std::size_t>(title)])].row->name;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const ControlRow& row = *form.controls[i].row;
        if (row.kind == ControlKind::menuItem && sameName(row.container, parent)) {
            entries.push_back(static_cast<int>(i));
        }
    }
    return entries;
}

Rect titleRect(const FormState& form, int title) {
    const std::vector<int> titles = menuTitles(form);
    // Titles start inside the form's left border and each takes its text plus a blank on both
    // sides. With "File" first, it gets 6 cells from left + 1, and the next title starts at left +
    // 7. Ampersands don't count, since the parsed text is measured.
    int column = form.table().left + 1;
    for (int t = 0; t < count(titles); ++t) {
        const int width =
            static_cast<int>(textOf(form, titles[static_cast<std::size_t>(t)]).text.size()) + 2;
        if (t == title) {
            return {form.table().top + 1, column, 1, width};
        }
        column += width;
    }
    return {};
}

// The box hangs under its title, with a border row above and below the entries. For "Genes" with
// "Ctrl+G", the inner width is 8 + 6 + 1 = 15 and the whole width 17, which leaves a blank between
// the shortcut and the right border.
Rect dropRect(const FormState& form, int title) {
    const std::vector<int> entries = menuEntries(form, title);
    int width = shortcutColumn(form, entries);
    for (int e : entries) {
        const MenuText text = textOf(form, e);
        if (!text.shortcutText.empty()) {
            width = std::max(width, shortcutColumn(form, entries) +
                                        static_cast<int>(text.shortcutText.size()) + 1);
        }
    }
    const Rect bar = titleRect(form, title);
    return {bar.row + 1, bar.column, count(entries) + 2, width + 2};
}

MenuOutcome menuKey(const FormState& form, MenuState& menu, const KeyPress& key) {
    using Code = KeyPress::Code;
    const int titles = count(menuTitles(form));
    const int entries = count(menuEntries(form, menu.title));
    switch (key.code) {
        case Code::esc:
            return {true, -1};
        case Code::function:
            // F10 closes the bar without a choice; other function keys are swallowed and leave it
            // as it is.
            return {key.ch == 10, -1};
        case Code::left:
        case Code::right: {
            // Going left adds titles - 1 instead of subtracting 1, so the remainder is never
            // negative: with 3 titles, position 0 becomes 2. The division needs at least one
            // title.
            const int step = key.code == Code::left ? titles - 1 : 1;
            menu.title = (menu.title + step) % titles;
            if (menu.open) {
                menu.entry = 0;
                // Moving onto a title without entries folds the menu up but doesn't choose that
                // title, as Enter or Down would. The menu then stays closed on the following
                // titles until it is opened again.
                menu.open = !menuEntries(form, menu.title).empty();
            }
            return {};
        }
        case Code::up:
            if (menu.open && entries > 0) {
                // Wraps from the top entry to the bottom one: with 4 entries, 0 becomes (0 + 3) %
                // 4 = 3.
                menu.entry = (menu.entry + entries - 1) % entries;
            }
            return {};
        case Code::down:
            if (!menu.open) {
                return open(form, menu);
            }
            if (entries > 0) {
                menu.entry = (menu.entry + 1) % entries;
            }
            return {};
        case Code::enter:
            return menu.open ? choose(form, menu, menu.entry) : open(form, menu);
        default:
            break;
    }
    const std::optional<char> letter = accessLetter(key);
    if (!letter) {
        return {};
    }
    // With a menu open, a plain letter searches its entries only. Alt+letter skips this branch and
    // goes to the titles, as does a plain letter while no menu is open.
    if (menu.open && key.code == Code::character) {
        const std::vector<int> list = menuEntries(form, menu.title);
        for (int e = 0; e < count(list); ++e) {
            if (textOf(form, list[static_cast<std::size_t>(e)]).access == letter) {
                return choose(form, menu, e);
            }
        }
        return {};
    }
    const int title = titleFor(form, *letter);
    if (title >= 0) {
        menu.title = title;
        return open(form, menu);
    }
    return {};
}

MenuOutcome menuClick(const FormState& form, MenuState& menu, int row, int column) {
    const int titles = count(menuTitles(form));
    for (int t = 0; t < titles; ++t) {
        if (titleRect(form, t).contains(row, column)) {
            // A click on the title whose menu is open closes the bar; on another title, or while
            // no menu is open, it opens the title clicked.
            if (menu.open && menu.title == t) {
                return {true, -1};
            }
            menu.title = t;
            return open(form, menu);
        }
    }
    if (menu.open) {
        const Rect drop = dropRect(form, menu.title);
        if (drop.contains(row, column)) {
            // Row 0 of the box is its border, so the first entry is at drop.row + 1. The top
            // border gives -1 and the bottom one the entry count, both of which choose turns down.
            return choose(form, menu, row - drop.row - 1);
        }
    }
    return {true, -1};
}

int titleFor(const FormState& form, char letter) {
    const std::vector<int> titles = menuTitles(form);
    for (int t = 0; t < count(titles); ++t) {
        // A caption without an access letter holds an empty optional, which equals no letter. The
        // stored letters are upper case, so the argument must be too; the first match wins.
        if (textOf(form, titles[static_cast<std::size_t>(t)]).access == letter) {
            return t;
        }
    }
    return -1;
}

// Searches all menu items, titles included, whether or not a menu is open. Items without an
// understood shortcut never match.
int shortcutItem(const FormState& form, const KeyPress& key) {
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        if (form.controls[i].row->kind == ControlKind::menuItem &&
            parseMenuText(form.controls[i].text).shortcut == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void markAccess(Canvas& canvas, int row, int column, const MenuText& text, int width,
                Colours colours) {
    // accessAt is -1 when the caption has no access letter, and a letter beyond the visible width
    // is skipped so that it isn't painted outside a clipped caption.
    if (text.accessAt >= 0 && text.accessAt < width) {
        // On background 0, as in a highlighted item, the letter takes colour 15 instead of the
        // usual access colour.
        const Colours letter{colours.bg == 0 ? std::uint8_t{15} : accessColour, colours.bg};
        putText(canvas, row, column + text.accessAt,
                std::string(1, text.text[static_cast<std::size_t>(text.accessAt)]), letter);
    }
}

void drawMenuBar(Canvas& canvas, const FormState& form, const MenuState* active) {
    const FormTable& table = form.table();
    fill(canvas, {table.top + 1, table.left + 1, 1, table.width - 2}, barColours);
    const std::vector<int> titles = menuTitles(form);
    for (int t = 0; t < count(titles); ++t) {
        const Rect r = titleRect(form, t);
        const bool lit = active && active->title == t;
        const Colours colours = lit ? barColours.inverse() : barColours;
        // Blanks go down first so that the highlight also covers the cells on both sides of the
        // text. A null active lights no title.
        putText(canvas, r.row, r.column, std::string(static_cast<std::size_t>(r.width), ' '),
                colours);
        putMenuText(canvas, r.row, r.column + 1, textOf(form, titles[static_cast<std::size_t>(t)]),
                    colours);
    }
}

void drawMenuDrop(Canvas& canvas, const FormState& form, const MenuState& menu) {
    if (!menu.open) {
        return;
    }
    const Rect drop = dropRect(form, menu.title);
    fill(canvas, drop, barColours);
    drawBorder(canvas, drop, 1, barColours);
    const std::vector<int> entries = menuEntries(form, menu.title);
    const int shortcutAt = shortcutColumn(form, entries);
    for (int e = 0; e < count(entries); ++e) {
        const MenuText text = textOf(form, entries[static_cast<std::size_t>(e)]);
        const Colours colours = e == menu.entry ? barColours.inverse() : barColours;
        const int row = drop.row + 1 + e;
        // Paints the row between the borders before its texts, so the highlight spans the gap up
        // to the shortcut as well.
        putText(canvas, row, drop.column + 1,
                std::string(static_cast<std::size_t>(drop.width - 2), ' '), colours);
        putMenuText(canvas, row, drop.column + 2, text, colours);
        putText(canvas, row, drop.column + 1 + shortcutAt, text.shortcutText, colours);
    }
}

}  // namespace selva
